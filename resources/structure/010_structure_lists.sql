-- The lists that drive building, upgrading and importing: which data tables exist and
-- from which template, the relations between them, the stored queries, the FoxPro 2.6
-- field maps and the exchange-file column maps. Only the structure database holds them.
-- Rows are read in the order they were inserted (rowid order).

CREATE TABLE tblDataTables ( -- One row per table of a data database
  tablename             VARCHAR(64) COLLATE NOCASE, -- name of the table in the data database
  structurename         VARCHAR(64) COLLATE NOCASE, -- template table of this database whose columns, indexes and rows it takes
  DefaultDataLoad       BOOLEAN,                    -- 1: copy the template's rows into the new table
  BuildIndex            BOOLEAN,                    -- 1: copy the template's indexes in the index pass
  foxprotable           VARCHAR(64) COLLATE NOCASE, -- FoxPro 2.6 table that feeds it in an old-data import
  FoxproStructureNumber INTEGER                     -- field map of tblFoxpro2Access used by that import
);

CREATE TABLE tblRelations ( -- Relations of a data database; a cascading one becomes a foreign key
  RelationName   VARCHAR(64) COLLATE NOCASE,
  TblName        VARCHAR(64) COLLATE NOCASE, -- the referenced (primary) table
  ForeignTblName VARCHAR(64) COLLATE NOCASE, -- the referencing table
  CascadeDelete  BOOLEAN,                    -- 1: enforced, deletes cascade; 0: documents the link only
  tblField1      VARCHAR(64) COLLATE NOCASE,
  ForeignField1  VARCHAR(64) COLLATE NOCASE,
  tblField2      VARCHAR(64) COLLATE NOCASE,
  ForeignField2  VARCHAR(64) COLLATE NOCASE,
  tblField3      VARCHAR(64) COLLATE NOCASE,
  ForeignField3  VARCHAR(64) COLLATE NOCASE
);

CREATE TABLE tblStoredQueries ( -- Saved queries of a data database, created as views
  queryname VARCHAR(64) COLLATE NOCASE,
  querytext TEXT
);

CREATE TABLE tblFoxpro2Access ( -- FoxPro 2.6 field maps: one row per copied column
  FoxproStructureNumber INTEGER,
  FoxproField           VARCHAR(255), -- FoxPro column or expression, placed in the select list as stored
  AccessField           VARCHAR(64),  -- target column of the data table
  CheckForField         VARCHAR(64)   -- FoxPro column whose presence decides the copy; empty: FoxproField
);

CREATE TABLE IMPSTRU ( -- Exchange-file column maps: the k-th row of a version and tag takes the k-th field
  ImpStruKey        INTEGER PRIMARY KEY AUTOINCREMENT,
  version           VARCHAR(10) COLLATE NOCASE, -- file version with one decimal place, as in 5.6
  rowtype           VARCHAR(1)  COLLATE NOCASE, -- record tag letter
  DataLinePosition  INTEGER,                    -- position of the field in the record
  DestinationColumn VARCHAR(64) COLLATE NOCASE  -- property of the record class, or DISCARD
);
CREATE INDEX IMPSTRU_VersionRowType ON IMPSTRU (version, rowtype, DataLinePosition);
