-- Demo rows for the local default installation (scripts/run); never loaded into a customer's database.
-- The administrator's role and password are created by scripts/run, which prints the login once.

INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "NOMEFANT", "CPF", "OPERADOR", "DATA_OPERADOR")
VALUES (1, 'EMPRESA DEMONSTRACAO LTDA', 'DEMONSTRACAO', '11.222.333/0001-81', 'talvex', now())
ON CONFLICT ("CODEMP") DO NOTHING;
SELECT setval('cademp_sequence', (SELECT max("CODEMP") FROM "CADEMP"));

INSERT INTO "CADUSER" ("CODUSER", "NOME_USUARIO", "GRUPO", "LIMITE_DESC", "OPERADOR", "DATA_OPERADOR")
VALUES (1, 'administrador', 'admin', 100, 'talvex', now())
ON CONFLICT ("CODUSER") DO NOTHING;
