-- The consignee facilities of the built-in destinations, read by the destination catalogue.
-- Only the structure database holds them. A facility's name-and-address block is built from
-- FirmLine, FacilityLine, StreetLine and the city line (City, State ZipCode), leaving out
-- what is empty. The firm and facility lines, contacts, cities and states are the published
-- ones; street lines, ZIP codes, telephones and the processing facility's contact are the
-- outside firms' data and stay empty until the customer supplies them.
CREATE TABLE tblConsigneeFacilities ( -- One row per consignee facility of a built-in destination
  ManifestType VARCHAR(50) COLLATE BINARY, -- the built-in type name, compared exactly
  FacilitySet  INTEGER,                    -- 1, 2 or 3: the number the pickers choose by
  FirmLine     VARCHAR(80),
  FacilityLine VARCHAR(80),                -- may hold tab characters
  StreetLine   VARCHAR(80),
  City         VARCHAR(30),
  State        VARCHAR(2),
  ZipCode      VARCHAR(10),
  Contact      VARCHAR(40),
  Phone        VARCHAR(20)                 -- the same for every facility of a destination
);

INSERT INTO tblConsigneeFacilities (ManifestType, FacilitySet, FirmLine, FacilityLine, City, State, Contact) VALUES
  ('ATG',                 1, 'Allied Technology Group, Inc.',  NULL,                                             NULL,        'CA', 'Operations Manager'),
  ('ATG',                 2, 'Allied Technology Group, Inc.',  NULL,                                             'Richland',  'WA', 'Material Control'),
  ('Barnwell',            1, 'Barnwell Waste Management Facility', NULL,                                         NULL,        'SC', 'LICENSING DEPARTMENT'),
  ('EnergySolutions BPF', 1, 'EnergySolutions',                'Barnwell Processing Facility',                   NULL,        'SC', NULL),
  ('Envirocare',          1, 'Envirocare of Utah, LLC',        'Clive Disposal Site' || char(9, 9) || '(Bulk Waste Facility)', 'Clive', 'UT', 'Transportation Compliance'),
  ('Envirocare',          2, 'Envirocare of Utah, LLC',        'Clive Disposal Site' || char(9, 9) || '(CW Facility)',         'Clive', 'UT', 'Transportation Compliance'),
  ('Envirocare',          3, 'Envirocare of Utah, LLC',        'Clive Disposal Site' || char(9, 9) || '(Treatment Facility)',  'Clive', 'UT', 'Transportation Compliance'),
  ('EnergySolutions',     1, 'EnergySolutions, LLC',           'Clive Disposal Site' || char(9, 9) || '(Bulk Waste Facility)', 'Clive', 'UT', 'Security Department'),
  ('EnergySolutions',     2, 'EnergySolutions, LLC',           'Clive Disposal Site' || char(9, 9) || '(CW Facility)',         'Clive', 'UT', 'Security Department'),
  ('EnergySolutions',     3, 'EnergySolutions, LLC',           'Clive Disposal Site' || char(9, 9) || '(Treatment Facility)',  'Clive', 'UT', 'Security Department'),
  ('EnergySolutions TN',  1, 'EnergySolutions Services, Inc.', NULL,                                             'Oak Ridge', 'TN', 'Shipping and Receiving'),
  ('EnergySolutions TN',  2, 'EnergySolutions Services, Inc.', NULL,                                             'Kingston',  'TN', 'Shipping and Receiving'),
  ('WCS',                 1, 'Waste Control Specialists',      'TSD Facility',                                   'Andrews',   'TX', NULL),
  ('WCS',                 2, 'Waste Control Specialists',      'Federal Waste Facility',                         'Andrews',   'TX', NULL),
  ('WCS',                 3, 'Waste Control Specialists',      'Compact Waste Facility',                         'Andrews',   'TX', NULL),
  ('UniTech - ORSC',      1, 'Oak Ridge Service Center',       'UniTech Services Group, Inc.',                   'Oak Ridge', 'TN', 'Receiving / RSO'),
  ('UniTech - ORSC',      2, 'Oak Ridge Service Center',       'UniTech Services Group, Inc.',                   'Oak Ridge', 'TN', 'Receiving / RSO'),
  ('UniTech - ORSC',      3, 'Oak Ridge Service Center',       'UniTech Services Group, Inc.',                   'Oak Ridge', 'TN', 'Receiving / RSO');
