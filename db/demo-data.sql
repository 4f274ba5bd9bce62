-- Demo rows for the local default installation (scripts/run); never loaded into a customer's database.
-- The administrator's role and password are created by scripts/run, which prints the login once.

-- The company is the one of the homologation service's test certificate (its CNPJ), with the address and state
-- registration an NF-e carries, so that the demo issues one without further registration.
INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "NOMEFANT", "CPF", "TIPO_DOC", "RG", "TIPO_LOGRADOURO", "LOGRADOURO",
                      "NUMERO", "BAIRRO", "CIDADE", "UF", "CEP", "CODCIDADE", "TEL", "OPERADOR", "DATA_OPERADOR")
VALUES (1, 'EMPRESA DEMONSTRACAO LTDA', 'DEMONSTRACAO', '06.929.383/0001-63', 'CNPJ', '110.042.490.114', 'RUA',
        'DOS PATRIOTAS', '897', 'IPIRANGA', 'SAO PAULO', 'SP', '04207-040', 3550308, '(11) 2063-4455', 'talvex',
        now())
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
