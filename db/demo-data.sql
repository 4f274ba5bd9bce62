-- Demo rows for the local default installation (scripts/run); never loaded into a customer's database.
-- The administrator's role and password are created by scripts/run, which prints the login once.

INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "NOMEFANT", "CPF", "OPERADOR", "DATA_OPERADOR")
VALUES (1, 'EMPRESA DEMONSTRACAO LTDA', 'DEMONSTRACAO', '11.222.333/0001-81', 'talvex', now())
ON CONFLICT ("CODEMP") DO NOTHING;
SELECT setval('cademp_sequence', (SELECT max("CODEMP") FROM "CADEMP"));

INSERT INTO "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO", "LIMITE_DESC", "OPERADOR", "DATA_OPERADOR")
VALUES (1, 'administrador', 'admin', 100, 'talvex', now())
ON CONFLICT ("CODUSER") DO NOTHING;

-- Payment form 1 is the cash sale; forms above 1 are instalment plans.
INSERT INTO "CADFORMAPAGTO" ("CODFORMAPAGTO", "DESCFORMAPAGTO", "PARC", "TIPO_PAGTO", "IMPORTA",
                             "CONSIDERAR_A_VISTA", "AUTO_GERAR", "OPERADOR", "DATA_OPERADOR")
VALUES (1, 'A VISTA', 1, 'DINHEIRO', false, true, false, 'talvex', now()),
       (2, '30/60/90', 3, 'BOLETO', false, false, false, 'talvex', now())
ON CONFLICT ("CODFORMAPAGTO") DO NOTHING;
INSERT INTO "CADPARCFORMAPAGTO" ("CODFORMAPAGTO", "NPARC", "QTDEDIAS")
SELECT f, n, d FROM (VALUES (1, 1, 0), (2, 1, 30), (2, 2, 60), (2, 3, 90)) AS p (f, n, d)
WHERE NOT EXISTS (SELECT 1 FROM "CADPARCFORMAPAGTO");
SELECT setval(pg_get_serial_sequence('"CADFORMAPAGTO"', 'CODFORMAPAGTO'), (SELECT max("CODFORMAPAGTO") FROM "CADFORMAPAGTO"));
