-- Saved queries of a data database, created as views.
INSERT INTO tblStoredQueries (queryname, querytext) VALUES
  -- The active containers (no decayed copy made of them, not bulked, not view-only);
  -- the container editor's duplicate-number check counts them.
  ('qryActivePackages',
   'SELECT PackageKey, GenKey, PackageNumber, ManifestKey, DOTKey FROM tblWastePackages'
   || ' WHERE DecayedPackage IS NULL AND BulkedIntoPackageKey IS NULL AND COALESCE(ViewOnly, 0) = 0');
