-- A design's piece records now name the record numbers of their materials (and the catalogue key
-- from the field that holds it): what was kept of them under the earlier reading is read again.
DELETE FROM keyname WHERE kn_source='jobitem.ji_source/pieces';
DELETE FROM keyread WHERE kr_source='jobitem.ji_source/pieces';
