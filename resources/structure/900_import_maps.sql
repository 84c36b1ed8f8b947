-- Import column maps; only the structure database holds them, which is how a data
-- database is told apart from it.
CREATE TABLE IMPSTRU (
  ImpStruKey INTEGER PRIMARY KEY AUTOINCREMENT
);
