-- Relations of a data database. A cascading relation (CascadeDelete 1) becomes a foreign
-- key whose deletes cascade; the others document a link that the program keeps itself
-- (containers stay when their manifest, DOT description or generator goes).
INSERT INTO tblRelations (RelationName, TblName, ForeignTblName, CascadeDelete, tblField1, ForeignField1) VALUES
  ('relWastePackagesWasteDescriptions',  'tblWastePackages',            'tblPackageWasteDescriptions', 1, 'PackageKey',   'PackageKey'),
  ('relWastePackagesPackageNuclides',    'tblWastePackages',            'tblPackageNuclides',          1, 'PackageKey',   'PackageKey'),
  ('relWasteDescriptionsNuclides',       'tblPackageWasteDescriptions', 'tblWasteDescriptionNuclides', 1, 'WasteDescKey', 'WasteDescKey'),
  ('relWastePackagesPackageNotes',       'tblWastePackages',            'tblPackageNotes',             1, 'PackageKey',   'PackageKey'),
  ('relManifestsDOTDescriptions',        'tblManifests',                'tblDOTDescriptions',          1, 'ManifestKey',  'ManifestKey'),
  ('relManifests542Generators',          'tblManifests',                'tbl542Generators',            1, 'ManifestKey',  'ManifestKey'),
  ('rel542Generators542Manifests',       'tbl542Generators',            'tbl542Manifests',             1, 'F542GenKey',   'F542GenKey'),
  ('relManifestsManifestNotes',          'tblManifests',                'tblManifestNotes',            1, 'ManifestKey',  'ManifestKey'),
  ('relGeneratorsWastePackages',         'tblGenerators',               'tblWastePackages',            0, 'GenKey',       'GenKey'),
  ('relGeneratorsWasteDescriptions',     'tblGenerators',               'tblPackageWasteDescriptions', 0, 'GenKey',       'GenKey'),
  ('relGenerators542Generators',         'tblGenerators',               'tbl542Generators',            0, 'GenKey',       'GenKey'),
  ('relManifestsWastePackages',          'tblManifests',                'tblWastePackages',            0, 'ManifestKey',  'ManifestKey'),
  ('relDOTDescriptionsWastePackages',    'tblDOTDescriptions',          'tblWastePackages',            0, 'DOTKey',       'DOTKey');
