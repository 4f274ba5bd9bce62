-- The maker's version database, which every installation reads at start to learn of newer builds (and
-- writes once, when it runs a build newer than any registered). Run on that server, not on a company's.
CREATE TABLE IF NOT EXISTS "BLOQUEIO_SISTEMA" (
  "ID"          serial PRIMARY KEY,
  "NOME_APP"    varchar(60) NOT NULL,   -- the edition word of the build
  "VERSAO"      varchar(20) NOT NULL,   -- "1.0.0.504" written as "100504"
  "DATA_VERSAO" timestamp,
  CHECK ("VERSAO" ~ '^[0-9]{1,18}$')
);
CREATE INDEX IF NOT EXISTS "BLOQUEIO_SISTEMA_APP" ON "BLOQUEIO_SISTEMA" ("NOME_APP");
