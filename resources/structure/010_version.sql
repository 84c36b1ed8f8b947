-- The version stamp of a data database.
CREATE TABLE tblDbVersion (
  Major INTEGER,
  Minor INTEGER,
  Revision INTEGER
);
