-- A profile's row is written in every index of the table, and a store of thousands of new profiles
-- over a group pays for each one in every company. No read looks profiles up by their use group,
-- and the group's own index is the first half of al_group_code, which finds a group's profiles as
-- well (a read in number order sorts the group's rows, none of them pictures).
ALTER TABLE aluinfo DROP INDEX IF EXISTS al_group, DROP INDEX IF EXISTS al_usegroup;
