-- Default rows: a new data database receives the rows of the templates that
-- tblDataTables marks DefaultDataLoad. The template tblCodes also tells the reserved
-- codes, which the code lists keep from being changed or deleted.

-- DOT proper shipping names for radioactive material, in their current form.
INSERT INTO tblProperShippingNames (Description) VALUES
  ('UN 2909, Radioactive material, excepted package-articles manufactured from depleted uranium, 7'),
  ('UN 2909, Radioactive material, excepted package-articles manufactured from natural thorium, 7'),
  ('UN 2909, Radioactive material, excepted package-articles manufactured from natural uranium, 7'),
  ('UN 2911, Radioactive material, excepted package-articles, 7'),
  ('UN 2908, Radioactive material, excepted package-empty packaging, 7'),
  ('UN 2911, Radioactive material, excepted package-instruments, 7'),
  ('UN 2910, Radioactive material, excepted package-limited quantity of material, 7'),
  ('UN 2912, Radioactive material, low specific activity (LSA-I), 7'),
  ('UN 3321, Radioactive material, low specific activity (LSA-II), 7'),
  ('UN 3322, Radioactive material, low specific activity (LSA-III), 7'),
  ('UN 2913, Radioactive material, surface contaminated objects (SCO-I), 7'),
  ('UN 2913, Radioactive material, surface contaminated objects (SCO-II), 7'),
  ('UN 3331, Radioactive material, transported under special arrangement fissile, 7'),
  ('UN 2919, Radioactive material, transported under special arrangement, 7'),
  ('UN 2915, Radioactive material, Type A package, 7'),
  ('UN 3327, Radioactive material, Type A package, fissile, 7'),
  ('UN 3332, Radioactive material, Type A package, special form, 7'),
  ('UN 3333, Radioactive material, Type A package, special form, fissile, 7'),
  ('UN 2917, Radioactive material, Type B(M) package, 7'),
  ('UN 3329, Radioactive material, Type B(M) package, fissile, 7'),
  ('UN 2916, Radioactive material, Type B(U) package, 7'),
  ('UN 3328, Radioactive material, Type B(U) package, fissile, 7'),
  ('UN 2978, Radioactive material, uranium hexafluoride, 7, (8)'),
  ('UN 2977, Radioactive material, uranium hexafluoride, fissile, 7, (8)');
