-- The template tables: the schema of a data database. A new data database takes each
-- table below as tblDataTables names it, with its columns, its indexes and, where
-- tblDataTables asks for them, its rows. The comment after a table's opening parenthesis
-- and after each column is its description; it is copied with the table.
--
-- Column types: autonumber keys INTEGER PRIMARY KEY AUTOINCREMENT; text VARCHAR(n) COLLATE
-- NOCASE, where n is the width that the column-width object reads back; memo TEXT COLLATE
-- NOCASE; yes/no BOOLEAN holding 0 or 1; dates DATETIME holding ISO text; numbers DOUBLE
-- or INTEGER. Index names begin with their table's name.

-- ---------------------------------------------------------------- version stamp

CREATE TABLE tblDbVersion ( -- Version of the program whose schema the database holds
  Major    INTEGER,
  Minor    INTEGER,
  Revision INTEGER
);

-- ---------------------------------------------------------------- reference data

CREATE TABLE tblGenerators ( -- Generators of waste
  GenKey                   INTEGER PRIMARY KEY AUTOINCREMENT, -- row key
  GenNumber                VARCHAR(20) COLLATE NOCASE, -- generator number
  GenName                  VARCHAR(80) COLLATE NOCASE, -- generator name
  GenAddressLine1          VARCHAR(30) COLLATE NOCASE,
  GenAddressLine2          VARCHAR(30) COLLATE NOCASE,
  GenCity                  VARCHAR(30) COLLATE NOCASE,
  GenState                 VARCHAR(2)  COLLATE NOCASE,
  GenZipCode               VARCHAR(10) COLLATE NOCASE,
  GenContact               VARCHAR(30) COLLATE NOCASE,
  GenContactPhone          VARCHAR(20) COLLATE NOCASE,
  GenEmergencyContact      VARCHAR(40) COLLATE NOCASE, -- emergency response organization
  GenEmergencyContactPhone VARCHAR(70) COLLATE NOCASE,
  GenComments              TEXT        COLLATE NOCASE,
  GenPermitNumber          VARCHAR(25) COLLATE NOCASE,
  GenSouthCarolinaPermit   VARCHAR(25) COLLATE NOCASE  -- South Carolina transport permit number
);
CREATE INDEX tblGenerators_GenNumber ON tblGenerators (GenNumber);
CREATE INDEX tblGenerators_GenName ON tblGenerators (GenName);

CREATE TABLE tblCodes ( -- Code lists, told apart by CodeType; the template's rows are the reserved codes
  CodeKey         INTEGER PRIMARY KEY AUTOINCREMENT, -- row key
  CodeType        VARCHAR(30) COLLATE NOCASE, -- the list the code belongs to
  CodeName        VARCHAR(10) COLLATE NOCASE, -- the short code
  CodeDescription VARCHAR(50) COLLATE NOCASE
);
CREATE INDEX tblCodes_CodeTypeName ON tblCodes (CodeType, CodeName);

CREATE TABLE tblCarriers ( -- Carriers
  CarrierKey   INTEGER PRIMARY KEY AUTOINCREMENT, -- row key
  Name         VARCHAR(80) COLLATE NOCASE,
  AddressLine1 VARCHAR(30) COLLATE NOCASE,
  AddressLine2 VARCHAR(30) COLLATE NOCASE,
  City         VARCHAR(30) COLLATE NOCASE,
  State        VARCHAR(2)  COLLATE NOCASE,
  ZipCode      VARCHAR(10) COLLATE NOCASE,
  Phone        VARCHAR(20) COLLATE NOCASE,
  ContactName  VARCHAR(30) COLLATE NOCASE,
  EPAId        VARCHAR(30) COLLATE NOCASE, -- EPA identification number
  Comments     TEXT        COLLATE NOCASE
);

CREATE TABLE tblProperShippingNames ( -- DOT proper shipping names
  Description VARCHAR(255) COLLATE NOCASE -- the name, which is also the key
);
CREATE UNIQUE INDEX tblProperShippingNames_PrimaryKey ON tblProperShippingNames (Description);

CREATE TABLE tblNuclideList ( -- Radionuclides
  NuclideName  VARCHAR(10) COLLATE NOCASE, -- name as containers use it, e.g. Co-60; the key
  HalfLife     DOUBLE,                     -- in the unit of HalfLifeUnit
  HalfLifeUnit VARCHAR(1)  COLLATE NOCASE, -- d, h, m, s or y
  Weight       DOUBLE,                     -- atomic weight
  AtomicNumber INTEGER
);
CREATE UNIQUE INDEX tblNuclideList_PrimaryKey ON tblNuclideList (NuclideName);

-- ---------------------------------------------------------------- containers

CREATE TABLE tblWastePackages ( -- Waste containers
  PackageKey           INTEGER PRIMARY KEY AUTOINCREMENT, -- row key
  BulkedIntoPackageKey INTEGER,                    -- bulk container this one was bulked into
  ViewOnly             BOOLEAN,                    -- taken in with a secured manifest
  GenKey               INTEGER,                    -- tblGenerators
  ManifestKey          INTEGER,                    -- tblManifests; Null: on no manifest
  DOTKey               INTEGER,                    -- tblDOTDescriptions grouping it on its manifest
  PackageNumber        VARCHAR(25) COLLATE NOCASE, -- container number
  Location             VARCHAR(50) COLLATE NOCASE, -- storage location
  PhysicalForm         VARCHAR(10) COLLATE NOCASE,
  FormClass            VARCHAR(4)  COLLATE NOCASE, -- waste class: AU, AS, B, C, GTCC or NA
  PackageWeight        DOUBLE,                     -- gross weight, pounds
  PackageVolume        DOUBLE,                     -- gross volume, cubic feet
  PackageTypeCode      INTEGER,                    -- tblCodes of type CONTAINER CODES
  RadLevelAtSurface    VARCHAR(20) COLLATE NOCASE, -- mR/hr, as text
  RadLevelAtOneMeter   VARCHAR(20) COLLATE NOCASE, -- mR/hr, as text
  SurfaceContamination VARCHAR(20) COLLATE NOCASE, -- alpha, DPM/100cm2 or N/A
  FissileClass         VARCHAR(20) COLLATE NOCASE,
  Labels               VARCHAR(30) COLLATE NOCASE,
  CreatedFromBulking   BOOLEAN,
  AsOfDate             DATETIME,                   -- date to which the activities are decayed
  PackageLastUpdated   DATETIME,                   -- time of the last save
  OriginalPackage      INTEGER,                    -- for a decayed copy: the container it was made from
  DecayedPackage       INTEGER,                    -- for a decayed container: its decayed copy
  TotalActivity        DOUBLE,                     -- curies
  PercentOrActual      VARCHAR(1)  COLLATE NOCASE, -- entry mode: A actual, P percent
  UnitOfMeasureType    VARCHAR(2)  COLLATE NOCASE, -- US or SI
  BetaGamma            VARCHAR(20) COLLATE NOCASE, -- beta-gamma, DPM/100cm2 or N/A
  PackageReceived      DATETIME,
  Overpack             BOOLEAN,
  HICInfo              VARCHAR(40) COLLATE NOCASE, -- high-integrity container manufacturer and model
  ReasonForBeingHeld   VARCHAR(50) COLLATE NOCASE,
  Barnwell1ACode       INTEGER,                    -- tblCodes of type BARNWELL1A CODES
  PackageSerialNumber  VARCHAR(40) COLLATE NOCASE,
  EnvirocareCode       INTEGER,                    -- tblCodes of type ENVIROCARE CODES
  GTS1ACode            INTEGER,                    -- tblCodes of type GTS1A
  GTS2ACode            INTEGER,                    -- tblCodes of type GTS2A
  ATG1ACode            INTEGER,                    -- tblCodes of type ATG1A
  ATG2ACode            INTEGER,                    -- tblCodes of type ATG2A
  RACE1ACode           INTEGER,                    -- tblCodes of type RACE1A
  RACE2ACode           INTEGER                     -- tblCodes of type RACE2A
);
CREATE INDEX tblWastePackages_GenKey ON tblWastePackages (GenKey);
CREATE INDEX tblWastePackages_ManifestKey ON tblWastePackages (ManifestKey);
CREATE INDEX tblWastePackages_DOTKey ON tblWastePackages (DOTKey);
CREATE INDEX tblWastePackages_PackageNumber ON tblWastePackages (PackageNumber);
CREATE INDEX tblWastePackages_BulkedIntoPackageKey ON tblWastePackages (BulkedIntoPackageKey);
-- The duplicate test: the first container of a generator and number that is not view-only.
-- Each import of a secure shipment leaves view-only copies under the same numbers; they stay
-- out of this index, so the test reads one entry however many there are.
CREATE INDEX tblWastePackages_NumberNotViewOnly ON tblWastePackages (PackageNumber, GenKey) WHERE COALESCE(ViewOnly, 0) = 0;

CREATE TABLE tblPackageWasteDescriptions ( -- Waste descriptions of a container
  WasteDescKey             INTEGER PRIMARY KEY AUTOINCREMENT, -- row key
  PackageKey               INTEGER,                    -- tblWastePackages
  GenKey                   INTEGER,                    -- generator of this waste
  WasteDesc1Code           INTEGER,                    -- tblCodes of type WASTE CODES
  WasteDesc2Code           INTEGER,
  WasteDesc3Code           INTEGER,
  BarnwellCode2AG          BOOLEAN,                    -- dewatered
  BarnwellCode2AH          BOOLEAN,                    -- solid
  BarnwellCode2AI          BOOLEAN,                    -- combustible
  BarnwellCode2AJ          BOOLEAN,                    -- noncombustible
  BarnwellCode2AK          BOOLEAN,                    -- air filtration filters
  BarnwellCode2AL          BOOLEAN,                    -- asbestos
  WasteVolumeFt3           DOUBLE,                     -- net waste volume, cubic feet
  WasteVolumeGtr85         BOOLEAN,                    -- the volume is greater than 85%
  WasteWeightLbs           DOUBLE,                     -- net waste weight, pounds
  SorptionCode             INTEGER,                    -- tblCodes of type SORPTION CODES
  SolidificationCode       INTEGER,                    -- tblCodes of type SOLID CODES
  SolidificationStabilizer BOOLEAN,                    -- meets stabilization requirements
  ChemicalForm             VARCHAR(30) COLLATE NOCASE,
  ChelatingAgent           VARCHAR(20) COLLATE NOCASE,
  ChelatingAgentPercentage VARCHAR(10) COLLATE NOCASE, -- percent, as text
  CTWasteStreamCode        VARCHAR(10) COLLATE NOCASE, -- tblCTWasteStreams.Code
  CTProcMethodCode         VARCHAR(10) COLLATE NOCASE, -- tblCtProcMethods.Code
  MediaVendorAndBrandName  VARCHAR(50) COLLATE NOCASE
);
CREATE INDEX tblPackageWasteDescriptions_PackageKey ON tblPackageWasteDescriptions (PackageKey);
CREATE INDEX tblPackageWasteDescriptions_GenKey ON tblPackageWasteDescriptions (GenKey);

CREATE TABLE tblPackageNuclides ( -- Nuclides of a container
  PackageNuclideKey     INTEGER PRIMARY KEY AUTOINCREMENT, -- row key
  PackageKey            INTEGER,                    -- tblWastePackages
  NuclideName           VARCHAR(10) COLLATE NOCASE,
  ActivityCi            DOUBLE,                     -- curies
  ActivatedMetal        BOOLEAN,
  Weight                VARCHAR(20) COLLATE NOCASE, -- special nuclear or source material weight, as text
  WeightUnit            VARCHAR(3)  COLLATE NOCASE, -- gms or kgs
  LowerLimitOfDetection BOOLEAN,
  Concentration_pCiGm   VARCHAR(20) COLLATE NOCASE  -- pCi/g, as text
);
CREATE INDEX tblPackageNuclides_PackageKey ON tblPackageNuclides (PackageKey);

CREATE TABLE tblWasteDescriptionNuclides ( -- Nuclides of a waste description
  WasteDescNuclideKey   INTEGER PRIMARY KEY AUTOINCREMENT, -- row key
  WasteDescKey          INTEGER,                    -- tblPackageWasteDescriptions
  NuclideName           VARCHAR(10) COLLATE NOCASE,
  ActivityCi            DOUBLE,                     -- curies
  ActivatedMetal        BOOLEAN,
  Weight                VARCHAR(20) COLLATE NOCASE, -- special nuclear or source material weight, as text
  WeightUnit            VARCHAR(3)  COLLATE NOCASE, -- gms or kgs
  LowerLimitOfDetection BOOLEAN,
  Concentration_pCiGm   VARCHAR(20) COLLATE NOCASE  -- pCi/g, as text
);
CREATE INDEX tblWasteDescriptionNuclides_WasteDescKey ON tblWasteDescriptionNuclides (WasteDescKey);

CREATE TABLE tblPackageNotes ( -- Sticky note of a container
  PackageNoteKey INTEGER PRIMARY KEY AUTOINCREMENT, -- row key
  PackageKey     INTEGER,                           -- tblWastePackages
  Note           TEXT COLLATE NOCASE
);
CREATE INDEX tblPackageNotes_PackageKey ON tblPackageNotes (PackageKey);

-- ---------------------------------------------------------------- manifests

CREATE TABLE tblManifests ( -- Manifests (shipments)
  ManifestKey                    INTEGER PRIMARY KEY AUTOINCREMENT, -- row key
  ViewOnly                       BOOLEAN,                    -- taken in from a secure export
  GenName                        VARCHAR(80) COLLATE NOCASE, -- shipper: copies of the generator's values
  GenAddressLine1                VARCHAR(30) COLLATE NOCASE,
  GenAddressLine2                VARCHAR(30) COLLATE NOCASE,
  GenCity                        VARCHAR(30) COLLATE NOCASE,
  GenState                       VARCHAR(2)  COLLATE NOCASE,
  GenZipCode                     VARCHAR(10) COLLATE NOCASE,
  GenContact                     VARCHAR(30) COLLATE NOCASE,
  GenContactPhone                VARCHAR(20) COLLATE NOCASE,
  GenNumber                      VARCHAR(20) COLLATE NOCASE,
  GenType                        VARCHAR(15) COLLATE NOCASE, -- C, P or generator type codes
  GenEmergencyContact            VARCHAR(40) COLLATE NOCASE,
  GenEmergencyContactPhone       VARCHAR(70) COLLATE NOCASE,
  PermitNumber                   VARCHAR(25) COLLATE NOCASE,
  ManifestNumber                 VARCHAR(20) COLLATE NOCASE,
  CarrierName                    VARCHAR(80) COLLATE NOCASE,
  CarrierAddressLine1            VARCHAR(30) COLLATE NOCASE,
  CarrierAddressLine2            VARCHAR(30) COLLATE NOCASE,
  CarrierCity                    VARCHAR(30) COLLATE NOCASE,
  CarrierState                   VARCHAR(2)  COLLATE NOCASE,
  CarrierZipCode                 VARCHAR(10) COLLATE NOCASE,
  CarrierPhone                   VARCHAR(20) COLLATE NOCASE,
  CarrierContactName             VARCHAR(30) COLLATE NOCASE,
  CarrierEPAId                   VARCHAR(30) COLLATE NOCASE,
  ShippingDate                   DATETIME,
  ShipmentNumber                 VARCHAR(20) COLLATE NOCASE,
  ExclusiveUse                   BOOLEAN,
  EPAManifest                    BOOLEAN,
  EPAManifestNumber              VARCHAR(20) COLLATE NOCASE,
  ConsigneeName                  VARCHAR(80) COLLATE NOCASE,
  ConsigneeAddressLine1          VARCHAR(40) COLLATE NOCASE,
  ConsigneeAddressLine2          VARCHAR(40) COLLATE NOCASE,
  ConsigneeCity                  VARCHAR(30) COLLATE NOCASE,
  ConsigneeState                 VARCHAR(2)  COLLATE NOCASE,
  ConsigneeZipCode               VARCHAR(10) COLLATE NOCASE,
  ConsigneeContactName           VARCHAR(30) COLLATE NOCASE,
  ConsigneePhone                 VARCHAR(20) COLLATE NOCASE,
  RadiationLevelsInMilliSv       BOOLEAN,                    -- surface radiation levels in mSv/h, else uSv/h
  ManifestType                   VARCHAR(50) COLLATE NOCASE, -- destination or generic manifest type
  ShippedTo                      VARCHAR(50) COLLATE NOCASE,
  IntermediateFacilityId         VARCHAR(50) COLLATE NOCASE,
  IntermediateFacilityProcMethod VARCHAR(50) COLLATE NOCASE,
  ShipperShipmentIdNumber        VARCHAR(20) COLLATE NOCASE,
  TruckNumber                    VARCHAR(15) COLLATE NOCASE,
  TrailerNumber                  VARCHAR(15) COLLATE NOCASE,
  ManifestNotes                  TEXT        COLLATE NOCASE, -- additional notes, rich text
  Block10Name                    VARCHAR(80) COLLATE NOCASE,
  Block10Title                   VARCHAR(80) COLLATE NOCASE,
  Block10Date                    DATETIME,
  SignOrigName                   VARCHAR(80) COLLATE NOCASE, -- where the signed original resides
  SignOrigAddressLine1           VARCHAR(30) COLLATE NOCASE,
  SignOrigAddressLine2           VARCHAR(30) COLLATE NOCASE,
  SignOrigCity                   VARCHAR(30) COLLATE NOCASE,
  SignOrigState                  VARCHAR(2)  COLLATE NOCASE,
  SignOrigZipCode                VARCHAR(10) COLLATE NOCASE,
  SignOrigPhone                  VARCHAR(20) COLLATE NOCASE,
  EnvirocareHazardCheck          BOOLEAN,
  GenEPAId                       VARCHAR(30) COLLATE NOCASE,
  CarrierStateID                 VARCHAR(30) COLLATE NOCASE,
  Carrier2Name                   VARCHAR(80) COLLATE NOCASE,
  Carrier2EPAId                  VARCHAR(30) COLLATE NOCASE,
  Carrier2StateID                VARCHAR(30) COLLATE NOCASE,
  Carrier2Phone                  VARCHAR(20) COLLATE NOCASE,
  ConsigneeEPAId                 VARCHAR(30) COLLATE NOCASE,
  ConsigneeStateID               VARCHAR(30) COLLATE NOCASE,
  NonRegAdditionalDesc           TEXT        COLLATE NOCASE,
  NonRegCodes                    TEXT        COLLATE NOCASE,
  NonRegHandling                 TEXT        COLLATE NOCASE,
  GenSignature                   VARCHAR(80) COLLATE NOCASE,
  CarrierSignature               VARCHAR(80) COLLATE NOCASE,
  Carrier2Signature              VARCHAR(80) COLLATE NOCASE,
  ConsigneeSignature             VARCHAR(80) COLLATE NOCASE,
  MSRTitle1                      TEXT        COLLATE NOCASE, -- Materials Shipping Record texts
  MSRTitle2                      TEXT        COLLATE NOCASE,
  MSRShipperLicense              TEXT        COLLATE NOCASE,
  MSRConsigneeLicense            TEXT        COLLATE NOCASE,
  MSRBottomLine1                 TEXT        COLLATE NOCASE,
  MSRBottomLine2                 TEXT        COLLATE NOCASE,
  MSRBottomLine3                 TEXT        COLLATE NOCASE,
  MSRBottomLine4                 TEXT        COLLATE NOCASE,
  MSRBottomLine5                 TEXT        COLLATE NOCASE,
  MSRCertificationText           TEXT        COLLATE NOCASE
);
CREATE INDEX tblManifests_ManifestNumber ON tblManifests (ManifestNumber);
-- The import's replacement of a manifest of the same number spares the view-only ones, which
-- pile up under one number and stay out of this index.
CREATE INDEX tblManifests_NumberNotViewOnly ON tblManifests (ManifestNumber) WHERE COALESCE(ViewOnly, 0) = 0;

CREATE TABLE tblDOTDescriptions ( -- DOT shipping descriptions of a manifest
  DOTKey               INTEGER PRIMARY KEY AUTOINCREMENT, -- row key
  ManifestKey          INTEGER,                     -- tblManifests
  DotDescription       VARCHAR(255) COLLATE NOCASE, -- the description as plain text
  WasteDescription     VARCHAR(100) COLLATE NOCASE,
  Label                VARCHAR(20)  COLLATE NOCASE,
  TransportationIndex  VARCHAR(10)  COLLATE NOCASE,
  PhysicalForm         VARCHAR(10)  COLLATE NOCASE,
  ChemicalForm         VARCHAR(80)  COLLATE NOCASE,
  LSA_SCO_Class        VARCHAR(10)  COLLATE NOCASE,
  WeightAndVolume      VARCHAR(35)  COLLATE NOCASE,
  IdentificationNumber VARCHAR(50)  COLLATE NOCASE,
  ModelNumber          VARCHAR(80)  COLLATE NOCASE,
  DotDescriptionRTF    TEXT         COLLATE NOCASE, -- the description as rich text
  SortOrder            INTEGER                      -- position on the manifest
);
CREATE INDEX tblDOTDescriptions_ManifestKey ON tblDOTDescriptions (ManifestKey);

CREATE TABLE tbl542Generators ( -- Form 542 generator lines of a manifest
  F542GenKey                   INTEGER PRIMARY KEY AUTOINCREMENT, -- row key
  ManifestKey                  INTEGER,                    -- tblManifests
  GenKey                       INTEGER,                    -- tblGenerators
  PreprocessedVolumeM3         DOUBLE,                     -- cubic metres
  WasteCode                    VARCHAR(1)  COLLATE NOCASE, -- C collected, P processed
  OriginatingStateOrCompact    VARCHAR(10) COLLATE NOCASE,
  WasteDescription             VARCHAR(50) COLLATE NOCASE,
  MaximumPackageRadiationLevel VARCHAR(11) COLLATE NOCASE, -- mrem/hr, as entered
  Weight                       DOUBLE                      -- pounds
);
CREATE INDEX tbl542Generators_ManifestKey ON tbl542Generators (ManifestKey);

CREATE TABLE tbl542Manifests ( -- Manifests under which the waste of a Form 542 line was received
  F542ManKey   INTEGER PRIMARY KEY AUTOINCREMENT, -- row key
  F542GenKey   INTEGER,                    -- tbl542Generators
  ManifestId   VARCHAR(20) COLLATE NOCASE,
  ShippingDate DATETIME
);
CREATE INDEX tbl542Manifests_F542GenKey ON tbl542Manifests (F542GenKey);

CREATE TABLE tblManifestNotes ( -- Sticky note of a manifest
  ManifestNoteKey INTEGER PRIMARY KEY AUTOINCREMENT, -- row key
  ManifestKey     INTEGER,                           -- tblManifests
  Note            TEXT COLLATE NOCASE
);
CREATE INDEX tblManifestNotes_ManifestKey ON tblManifestNotes (ManifestKey);

CREATE TABLE tblManifestTemplates ( -- Manifest headers kept under a name
  TemplateKey                    INTEGER PRIMARY KEY AUTOINCREMENT, -- row key
  TemplateName                   VARCHAR(30) COLLATE NOCASE,
  GenName                        VARCHAR(80) COLLATE NOCASE,
  GenAddressLine1                VARCHAR(30) COLLATE NOCASE,
  GenAddressLine2                VARCHAR(30) COLLATE NOCASE,
  GenCity                        VARCHAR(30) COLLATE NOCASE,
  GenState                       VARCHAR(2)  COLLATE NOCASE,
  GenZipCode                     VARCHAR(10) COLLATE NOCASE,
  GenContact                     VARCHAR(30) COLLATE NOCASE,
  GenContactPhone                VARCHAR(20) COLLATE NOCASE,
  GenNumber                      VARCHAR(20) COLLATE NOCASE,
  GenType                        VARCHAR(15) COLLATE NOCASE,
  GenEmergencyContact            VARCHAR(40) COLLATE NOCASE,
  GenEmergencyContactPhone       VARCHAR(70) COLLATE NOCASE,
  PermitNumber                   VARCHAR(25) COLLATE NOCASE,
  ManifestNumber                 VARCHAR(20) COLLATE NOCASE,
  CarrierName                    VARCHAR(80) COLLATE NOCASE,
  CarrierAddressLine1            VARCHAR(30) COLLATE NOCASE,
  CarrierAddressLine2            VARCHAR(30) COLLATE NOCASE,
  CarrierCity                    VARCHAR(30) COLLATE NOCASE,
  CarrierState                   VARCHAR(2)  COLLATE NOCASE,
  CarrierZipCode                 VARCHAR(10) COLLATE NOCASE,
  CarrierPhone                   VARCHAR(20) COLLATE NOCASE,
  CarrierContactName             VARCHAR(30) COLLATE NOCASE,
  CarrierEPAId                   VARCHAR(30) COLLATE NOCASE,
  ShippingDate                   DATETIME,
  ShipmentNumber                 VARCHAR(20) COLLATE NOCASE,
  ExclusiveUse                   BOOLEAN,
  EPAManifest                    BOOLEAN,
  EPAManifestNumber              VARCHAR(20) COLLATE NOCASE,
  ConsigneeName                  VARCHAR(80) COLLATE NOCASE,
  ConsigneeAddressLine1          VARCHAR(40) COLLATE NOCASE,
  ConsigneeAddressLine2          VARCHAR(40) COLLATE NOCASE,
  ConsigneeCity                  VARCHAR(30) COLLATE NOCASE,
  ConsigneeState                 VARCHAR(2)  COLLATE NOCASE,
  ConsigneeZipCode               VARCHAR(10) COLLATE NOCASE,
  ConsigneeContactName           VARCHAR(30) COLLATE NOCASE,
  ConsigneePhone                 VARCHAR(20) COLLATE NOCASE,
  RadiationLevelsInMilliSv       BOOLEAN,
  ManifestType                   VARCHAR(50) COLLATE NOCASE,
  ShippedTo                      VARCHAR(50) COLLATE NOCASE,
  IntermediateFacilityId         VARCHAR(50) COLLATE NOCASE,
  IntermediateFacilityProcMethod VARCHAR(50) COLLATE NOCASE,
  ShipperShipmentIdNumber        VARCHAR(20) COLLATE NOCASE,
  TruckNumber                    VARCHAR(15) COLLATE NOCASE,
  TrailerNumber                  VARCHAR(15) COLLATE NOCASE,
  ManifestNotes                  TEXT        COLLATE NOCASE
);

CREATE TABLE tblGenericManifests ( -- User-defined manifest types
  ManifestName    VARCHAR(20) COLLATE NOCASE, -- the type's name; the key
  ManifestTitle   VARCHAR(40) COLLATE NOCASE, -- consignee title printed on the forms
  ManifestStyle   VARCHAR(20) COLLATE NOCASE, -- built-in style that prints it
  PermitTitle     VARCHAR(30) COLLATE NOCASE, -- caption of the shipper's permit number
  RTF540Footer    TEXT        COLLATE NOCASE, -- Form 540 item 20 certification, rich text
  TextOf540Footer TEXT        COLLATE NOCASE  -- the same as plain text, from old FoxPro data
);
CREATE UNIQUE INDEX tblGenericManifests_PrimaryKey ON tblGenericManifests (ManifestName);

CREATE TABLE tblAuthSign ( -- Authorized signature blocks
  AuthSignID           INTEGER PRIMARY KEY AUTOINCREMENT, -- row key
  Block10Name          VARCHAR(80) COLLATE NOCASE,
  Block10Title         VARCHAR(80) COLLATE NOCASE,
  SignOrigName         VARCHAR(80) COLLATE NOCASE,
  SignOrigAddressLine1 VARCHAR(30) COLLATE NOCASE,
  SignOrigAddressLine2 VARCHAR(30) COLLATE NOCASE,
  SignOrigCity         VARCHAR(30) COLLATE NOCASE,
  SignOrigState        VARCHAR(2)  COLLATE NOCASE,
  SignOrigZipCode      VARCHAR(10) COLLATE NOCASE,
  SignOrigPhone        VARCHAR(20) COLLATE NOCASE
);

-- ---------------------------------------------------------------- record locks

CREATE TABLE tblLocks ( -- Record locks
  TableName    VARCHAR(64) COLLATE NOCASE, -- table of the locked record
  TableKey     INTEGER,                    -- key of the locked record
  UserID       VARCHAR(64) COLLATE NOCASE,
  MachineName  VARCHAR(64) COLLATE NOCASE,
  LockDate     DATETIME,
  WindowHandle INTEGER                     -- window that holds the lock
);
CREATE INDEX tblLocks_Record ON tblLocks (TableName, TableKey, WindowHandle);

-- ---------------------------------------------------------------- old FoxPro data
-- Tables that only data converted from FoxPro 2.6 fills: untreated waste and the
-- Connecticut surveys, with their code lists.

CREATE TABLE tblUntreatedWaste ( -- Untreated waste of a generator
  UntreatedKey  INTEGER PRIMARY KEY AUTOINCREMENT, -- row key
  GenKey        INTEGER,                           -- tblGenerators
  WasteTypeCode INTEGER                            -- tblCodes
);

CREATE TABLE tblUntreatedNuclides ( -- Nuclides of untreated waste
  UntreatedKey INTEGER -- tblUntreatedWaste
);

CREATE TABLE tblConnecticutSurvey ( -- Connecticut annual surveys
  CtKey INTEGER PRIMARY KEY AUTOINCREMENT -- row key
);

CREATE TABLE tblCTSurveyWasteStreams ( -- Waste streams of a Connecticut survey
  CtWsKey INTEGER PRIMARY KEY AUTOINCREMENT, -- row key
  CtKey   INTEGER                            -- tblConnecticutSurvey
);

CREATE TABLE tblCTMixedWaste ( -- Mixed waste of a Connecticut survey
  CtKey             INTEGER,                   -- tblConnecticutSurvey
  GeneratedOrStored VARCHAR(10) COLLATE NOCASE,
  MixedWasteType    VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE tblCTRadionuclides ( -- Radionuclides of a Connecticut survey waste stream
  CtWsKey     INTEGER,                   -- tblCTSurveyWasteStreams
  NuclideName VARCHAR(10) COLLATE NOCASE
);

CREATE TABLE tblCTWasteStreamPackages ( -- Waste descriptions of a Connecticut survey waste stream
  CtWsKey     INTEGER, -- tblCTSurveyWasteStreams
  WasteDscKey INTEGER, -- tblPackageWasteDescriptions
  PackageKey  INTEGER  -- tblWastePackages
);

CREATE TABLE tblCtIntermediateFacilities ( -- Connecticut intermediate facilities
  Code         VARCHAR(10)  COLLATE NOCASE,
  Description  VARCHAR(100) COLLATE NOCASE,
  FacilityType VARCHAR(10)  COLLATE NOCASE
);

CREATE TABLE tblCtProcMethods ( -- Connecticut processing methods
  Code        VARCHAR(10)  COLLATE NOCASE,
  Description VARCHAR(100) COLLATE NOCASE
);
CREATE INDEX tblCtProcMethods_Code ON tblCtProcMethods (Code);

CREATE TABLE tblCTWasteStreams ( -- Connecticut waste streams
  SortOrder    INTEGER,
  FacilityType VARCHAR(10)  COLLATE NOCASE,
  Code         VARCHAR(10)  COLLATE NOCASE,
  Description  VARCHAR(100) COLLATE NOCASE
);
CREATE INDEX tblCTWasteStreams_Code ON tblCTWasteStreams (Code);

-- ---------------------------------------------------------------- work tables
-- Used only while old FoxPro data is converted; a finished database never holds them.
-- The bulked containers, waste descriptions and nuclides take the templates of their
-- permanent tables (see tblDataTables).

CREATE TABLE tblBulking ( -- Old bulking records; the import adds FROMSYS and TOSYS
  BulkingKey INTEGER PRIMARY KEY AUTOINCREMENT -- row key
);

CREATE TABLE tblTempNuclides ( -- Nuclides of both levels before they are split
  NuclideName           VARCHAR(10) COLLATE NOCASE,
  ActivityCi            DOUBLE,
  ActivatedMetal        BOOLEAN,
  Weight                VARCHAR(20) COLLATE NOCASE,
  WeightUnit            VARCHAR(3)  COLLATE NOCASE,
  LowerLimitOfDetection BOOLEAN,
  Concentration_pCiGm   VARCHAR(20) COLLATE NOCASE,
  PackageKey            INTEGER,
  WasteDescKey          INTEGER
);
