/*
 * Gives each test a known starting state and short calls for driving CteDados. SetUp runs the base
 * fixture first, then empties tables and inserts rows under fixed ids, which the helpers use as
 * literals. A test opens the object with abrirCTe, hands it to cabecalhoCTe and then documentoCTe,
 * and can read numbers back from the database through valor. For imports, nfe edits a fixture in
 * memory and arquivo writes it to a temporary directory that lasts as long as the test object.
 */
#pragma once

// The suite database of the transport screens with the bill-of-lading tables emptied, the company's
// settings in memory, the parties of the tests (one stored with punctuation in its CNPJ), a payment form of
// three instalments and the CFOP of the carriage; and the NF-e and CT-e files the imports read, made from
// the repository's fixtures with the weights, volumes and values each test asks for.

#include "platform/base/ini_file.h"
#include "test_paths.h"
#include "transport/cte_dados.h"
#include "transporte_fixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace transporte_teste {

class CteTeste : public TransporteTeste {
protected:
    void SetUp() override {
        TransporteTeste::SetUp();
        s_db->exec(QStringLiteral(
            R"(DELETE FROM "CTE"; DELETE FROM "CTE_NFE"; DELETE FROM "CTE_COMPONENTES"; DELETE FROM "CTE_INFQ"; )"
            R"(DELETE FROM "CTE_VEICULOS"; DELETE FROM "CTE_DEMAISDOC"; DELETE FROM "VCTOVENDA"; )"
            R"(DELETE FROM "CADPARCFORMAPAGTO"; DELETE FROM "CADFORMAPAGTO"; DELETE FROM "CADCFOP"; )"
            R"(DELETE FROM "AUT_XML")"));
        // The parties differ on purpose-relevant points: 2 has no RG and two e-mails split by a
        // semicolon, 3 has no e-mail, 4 has a CPF and neither phone nor e-mail. Since setval
        // stores 100, the sequence next yields 101, clear of the fixed ids 1 to 4.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCLI" ("CODCLI", "RAZAOSOC", "NOME", "CPF", "RG", "CODCIDADE", "RUA", "NUMERO", )"
            R"("BAIRRO", "CEP", "TEL", "EMAIL") VALUES )"
            R"((1, 'REMETENTE SA', 'REMETENTE', '11.444.777/0001-61', '111222333444', 3550308, 'RUA A', '1', )"
            R"('CENTRO', '01001-000', '(11) 2222-3333', 'rem@exemplo.test'), )"
            R"((2, 'DESTINATARIO LTDA', 'DESTINO', '02.536.490/0001-70', NULL, 4106902, 'RUA B', '2', )"
            R"('BATEL', '80420-000', '4133334444', 'dest@exemplo.test;compras@exemplo.test'), )"
            R"((3, 'INVIOSEG SEG PRIVADA LTDA', 'INVIOSEG', '06.145.774/0001-97', '134297474', 5103205, 'RUA C', )"
            R"('3', 'JARDIM', '78556-248', '6635171000', NULL), )"
            R"((4, 'JOAO RECEBEDOR', 'JOAO', '529.982.247-25', NULL, 4106902, 'RUA D', '4', 'AGUA VERDE', )"
            R"('80620-000', NULL, NULL); )"
            R"(SELECT setval('cadcli_sequence', 100); )"
            R"(INSERT INTO "CADCFOP" ("CODCFOP", "NUMCFOP", "DESCRICAO") VALUES )"
            R"((1, '5.353', 'PRESTACAO DE SERVICO DE TRANSPORTE'), (2, '6.353', 'PRESTACAO INTERESTADUAL'); )"
            R"(INSERT INTO "CADFORMAPAGTO" ("CODFORMAPAGTO", "DESCFORMAPAGTO", "PARC") VALUES (1, '30/60/90', 3); )"
            R"(INSERT INTO "CADPARCFORMAPAGTO" ("CODFORMAPAGTO", "NPARC", "QTDEDIAS") VALUES (1, 1, 30), )"
            R"((1, 2, 60), (1, 3, 90))"));
    }
    void TearDown() override {
        // The object was built from the base's connection and company, so it must go before the
        // base tears down.
        cte.reset();
        TransporteTeste::TearDown();
    }

    // A second call builds a new object and destroys the previous one, so references from an
    // earlier call dangle. The same ini is passed each time, so settings carry over within a test.
    talvex::transport::CteDados& abrirCTe() {
        cte = std::make_unique<talvex::transport::CteDados>(
            *conexao, *empresa, ini, QString::fromLatin1(kCNPJ), QStringLiteral("operador"));
        return *cte;
    }
    // A new header with everything the validation asks for.
    static void cabecalhoCTe(talvex::transport::CteDados& d, double fatorPeso = 0.5,
                             double fatorAdeme = 0.01) {
        // Incluir must come first, as the fields below belong to the row it starts. The header is
        // not posted here, so a test can still change fields before saving.
        d.Incluir();
        TDataSet& h = d.Cabecalho();
        campo(h, "NUMCFOP", QStringLiteral("5.353"));
        campo(h, "C_MUN_ENV", 3550308);
        campo(h, "C_MUN_INI", 3550308);
        campo(h, "C_MUN_FIM", 4106902);
        campo(h, "CODCLI_REMETENTE", 1);
        campo(h, "CODCLI_TOMADOR", 1);
        campo(h, "CODCLI_DEST", 2);
        campo(h, "FATOR_FRETE_PESO", fatorPeso);
        campo(h, "FATOR_ADEME", fatorAdeme);
        campo(h, "CODCONDUTOR", 1);
    }
    // Adds and posts one document row per call; the header must already be under way.
    static void documentoCTe(talvex::transport::CteDados& d, int numero, const QString& chave, double total,
                             double peso, int volumes) {
        d.PrepararDetalhe();
        d.Documentos().Append();
        campo(d.Documentos(), "N_NFE", numero);
        campo(d.Documentos(), "CHAVE_NFE", chave);
        campo(d.Documentos(), "TOTAL", total);
        campo(d.Documentos(), "PESO_BRUTO", peso);
        campo(d.Documentos(), "QTDE_VOLUMES", volumes);
        d.Documentos().Post();
    }
    // NULL or non-numeric text reads as 0, so comparing with 0 does not prove that a row holds a
    // zero.
    double valor(const QString& sql) const { return ler(sql).toDouble(); }

    static QByteArray fixture(const char* caminho) {
        QFile f(talvex::test::fixturePath(QString::fromLatin1(caminho)));
        // EXPECT rather than ASSERT, because ASSERT needs a void function. If the open fails, the
        // test is marked failed but carries on with empty bytes.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho;
        return f.readAll();
    }
    // Returning destroys the QFile, which flushes and closes it before the caller uses the path.
    // Reusing a name overwrites the earlier file.
    QString arquivo(const QString& nome, const QByteArray& conteudo) {
        const QString p = pasta.filePath(nome);
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(conteudo);
        return p;
    }
    // An authorised NF-e of another company to the recipient stored with punctuation, with its number,
    // gross weight, volumes and value.
    QString nfe(int numero, const char* peso, int volumes, const char* total) {
        QByteArray x = fixture("nfe/2017protocoled.xml");
        // QByteArray::replace does nothing when the text is absent, so these literals must match
        // the fixture exactly. If the fixture changes, the old value stays without any error.
        x.replace("<qVol>24</qVol>", "<qVol>" + QByteArray::number(volumes) + "</qVol>");
        x.replace("<pesoB>399.550</pesoB>", "<pesoB>" + QByteArray(peso) + "</pesoB>");
        x.replace("<vNF>19466.30</vNF>", "<vNF>" + QByteArray(total) + "</vNF>");
        x.replace("<nNF>30</nNF>", "<nNF>" + QByteArray::number(numero) + "</nNF>");
        const QString chave =
            QStringLiteral("3517035871652300011955001%11000000300").arg(numero, 9, 10, QLatin1Char('0'));
        x.replace("35170358716523000119550010000000301000000300", chave.toLatin1());
        return arquivo(chave + QStringLiteral("-nfe.xml"), x);
    }

    TMemIniFile ini;
    QTemporaryDir pasta;
    // Declared after ini, so it is destroyed before it even without the reset in TearDown.
    std::unique_ptr<talvex::transport::CteDados> cte;
};

} // namespace transporte_teste
