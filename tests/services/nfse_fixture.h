/*
 * Runs each test on a new TRUVeNFSeX whose municipality and printout are the doubles below, over a
 * database shared by the whole suite. SetUp clears the rows tests write, opens company 1 and
 * builds the component, and only then the NFSeDados, which works on that component and on the
 * queries that fonte() lends it. A send ends in Emite, which writes the request and then lets the
 * callback set by the test fill in the answer or throw. Tests seed orders and instalments with
 * ordem and tresParcelas and read the stored result back with coluna.
 */
#pragma once

// The NFS-e documents' tests on the base schema as shipped: a company in São Paulo, two takers (one that
// retains ISS and INSS), two service activities, products that do and do not retain ISS, and the NFS-e
// component over a scripted municipality. The municipality writes and reads its notes in a small XML of its
// own and answers each operation as the test tells it.

#include "../fiscal/nfse/provedor_roteirizado.h"
#include "../fiscaltables/fiscal_fixture.h"
#include "../platform/net/support/qstring_print.h"

#include "finance/dao_pagamentos.h"
#include "fiscal/nfse/danfse_class.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "platform/base/dialogs_scripted.h"
#include "platform/base/ini_file.h"
#include "services/nfse_dados.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace talvex::test {

using namespace RUVeNFSeXConversao;

// The municipality of the tests.
class MunicipioRoteirizado : public talvex::nfse::teste::ProvedorRoteirizado {
public:
    // Keeps only a reference to the component, so nothing here may be called once TearDown has
    // released it.
    explicit MunicipioRoteirizado(TRUVeNFSeX& c)
        : ProvedorRoteirizado(QStringLiteral("Roteirizado")), nfse(c) {}

    // LerXML must be able to read this back: the status travels as its integer, and values go in
    // unescaped, so none of them may contain "<". A tag added here needs its line in LerXML.
    static QString xml(const talvex::nfse::TNFSe& n) {
        return QStringLiteral("<Nota><Rps>%1</Rps><Serie>%2</Serie><Numero>%3</Numero><Cod>%4</Cod>"
                              "<Situacao>%5</Situacao><Emissao>%6</Emissao><Link>%7</Link></Nota>")
            .arg(n.IdentificacaoRps.Numero, n.IdentificacaoRps.Serie, n.Numero, n.CodigoVerificacao)
            .arg(int(n.SituacaoNfse))
            .arg(n.DataEmissao.toString(Qt::ISODate), n.Link);
    }
    // One layout serves notes before and after issue. Before issue the number is empty, which
    // LerXML takes as the sign of an RPS.
    bool GerarXml(talvex::nfse::TNFSe& n, QString& aXml, QString&) override {
        aXml = xml(n);
        return true;
    }
    bool LerXML(const QString& x, talvex::nfse::TNFSe& n, TtpXML& tipo, QString&) override {
        const auto tag = [&x](const char* t) {
            // "<Rps>12</Rps>" gives "12". An empty tag and an absent one both give an empty
            // string, so a truncated XML still reads without an error.
            const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(QLatin1String(t)));
            return re.match(x).captured(1);
        };
        n.IdentificacaoRps.Numero = tag("Rps");
        n.IdentificacaoRps.Serie = tag("Serie");
        n.Numero = tag("Numero");
        n.CodigoVerificacao = tag("Cod");
        // Text that is not a number becomes 0 and is cast without a range check.
        n.SituacaoNfse = talvex::nfse::TStatusNFSe(tag("Situacao").toInt());
        // ISODate carries whole seconds, enough for the 09:00 that emitirTodas sets. A note
        // without a date writes an empty tag and reads back as an invalid date.
        n.DataEmissao = QDateTime::fromString(tag("Emissao"), Qt::ISODate);
        n.Link = tag("Link");
        tipo = n.Numero.isEmpty() ? TtpXML::txmlRPS : TtpXML::txmlNFSe;
        return true;
    }
    void Emite() override {
        // Noted before the callback runs, so a send whose callback throws still counts as
        // attempted.
        chamadas << QStringLiteral("Emite");
        auto& e = nfse.WebService().Emite();
        // The password really has to be in the request: the screen test looks for that same text
        // in the XML tab and expects it to be gone.
        e.XmlEnvio() = QStringLiteral("<EnviarLote><Lote>%1</Lote><Senha>%2</Senha></EnviarLote>")
                           .arg(e.NumeroLote, nfse.Configuracoes().Geral().Emitente.WSSenha);
        e.Data = QDateTime(QDate(2025, 3, 10), QTime(9, 0));
        // An empty std::function throws when called, hence the check. Without a callback the
        // answer keeps only the request and the date. An exception from the callback leaves Emite
        // unhandled, which is how a test plays a lost connection.
        if (aoEmitir)
            aoEmitir(e);
    }
    void ConsultaNFSeporRps() override {
        chamadas << QStringLiteral("ConsultaNFSeporRps");
        if (aoConsultar)
            aoConsultar(nfse.WebService().ConsultaNFSeporRps());
    }
    void SubstituiNFSe() override {
        chamadas << QStringLiteral("SubstituiNFSe");
        // No response is passed here; the callback works on what it captured.
        if (aoSubstituir)
            aoSubstituir();
    }

    // Issues every note of the list: numbers from 500, codes "V" + number, issued on 10/03/2025.
    void emitirTodas(talvex::nfse::TNFSeEmiteResponse& e) {
        // Numbers follow the position in the list: two notes become 500 and 501. They start again
        // at 500 on each call, so a test that sends twice and needs distinct numbers must set its
        // own.
        for (int i = 0; i < nfse.NotasFiscais().Count(); ++i) {
            auto& n = nfse.NotasFiscais()[i]->NFSe();
            n.Numero = QString::number(500 + i);
            n.CodigoVerificacao = QStringLiteral("V%1").arg(500 + i);
            n.Link = QStringLiteral("https://nfse.exemplo/%1").arg(500 + i);
            n.DataEmissao = QDateTime(QDate(2025, 3, 10), QTime(9, 0));
            // The confirmation is set on the list entry, not on the note inside it.
            nfse.NotasFiscais()[i]->Confirmada = true;
        }
        e.Sucesso = true;
        e.Protocolo = QStringLiteral("PROT1");
        // This is the first note's number; the others are found only on the notes themselves.
        e.NumeroNota = QStringLiteral("500");
        e.XmlRetorno() = QStringLiteral("<Retorno><Protocolo>PROT1</Protocolo></Retorno>");
    }

    TRUVeNFSeX& nfse;
    // The callbacks stay set until replaced and serve every later send, so locals captured by
    // reference must outlive the last one.
    std::function<void(talvex::nfse::TNFSeEmiteResponse&)> aoEmitir;
    std::function<void(talvex::nfse::TNFSeConsultaNFSeporRpsResponse&)> aoConsultar;
    std::function<void()> aoSubstituir;
};

// A printout that notes the notes it prints and writes a small PDF for each.
class DanfseDeTeste : public TRUVeNFSeXDANFSeClass {
public:
    // pdfs holds note numbers, not paths.
    QStringList impressas, pdfs;
    void ImprimirDANFSe(const talvex::nfse::TNFSe* n) override {
        // A null note means all notes of the attached component, one entry each; with no component
        // attached nothing is noted.
        if (n)
            impressas << n->Numero;
        else
            for (int i = 0; RUVeNFSe() && i < RUVeNFSe()->NotasFiscais().Count(); ++i)
                impressas << RUVeNFSe()->NotasFiscais()[i]->NFSe().Numero;
    }
    void ImprimirDANFSePDF(const talvex::nfse::TNFSe* n) override {
        // Here a null note gives a single entry and a single file, todas.pdf, unlike the printing
        // above. Note 500 goes to 500.pdf in pasta, and printing it again overwrites that file.
        const QString numero = n ? n->Numero : QStringLiteral("todas");
        const QString arquivo = pasta + QLatin1Char('/') + numero + QStringLiteral(".pdf");
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write("%PDF-1.4 teste");
        pdfs << numero;
        // Tells the component's side which file was written. The bytes are flushed when f closes
        // at the end of this method.
        SetArquivoPDF(arquivo);
    }
    QString pasta;
};

class NFSeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_db = std::make_unique<TestDatabase>(QStringLiteral("nfse"));
        // SetUp does not restore these rows, apart from two settings of the company, so a test
        // that alters a taker, an activity or a product must put it back. Customer 1 has two
        // addresses in one column, separated by a semicolon, and the screen test expects them as
        // two list entries.
        s_db->exec(QStringLiteral(
            R"(INSERT INTO "CADCIDADE" ("CODCIDADE", "CODUF", "DESCRICAO", "UF") VALUES (3550308, 35, 'SAO PAULO', 'SP'), )"
            R"((3304557, 33, 'RIO DE JANEIRO', 'RJ');)"
            R"(INSERT INTO "CADEMP" ("CODEMP", "RAZAOSOC", "NOMEFANT", "CPF", "IM", "RG", "UF", "CODCIDADE", "CIDADE", )"
            R"("TIPO_LOGRADOURO", "LOGRADOURO", "NUMERO", "BAIRRO", "CEP", "TEL", "EMAIL") VALUES (1, 'OFICINA LTDA', )"
            R"('OFICINA', '11.222.333/0001-81', '12.345-6', '111.222.333.444', 'SP', 3550308, 'SAO PAULO', 'RUA', )"
            R"('DAS FLORES', '10', 'CENTRO', '01001-000', '(11) 3333-4444', 'oficina@exemplo.com.br');)"
            R"(INSERT INTO "CADCLI" ("CODCLI", "NOME", "RAZAOSOC", "CPF", "TIPO_DOC", "RG", "RUA", "NUMERO", "BAIRRO", )"
            R"("CODCIDADE", "CEP", "TEL", "EMAIL", "RETEM_ISS", "RETEM_INSS") VALUES )"
            R"((1, 'JOAO', 'JOAO DA SILVA', '123.456.789-09', 'CPF', '12.345.678-9', 'RUA A', '1', 'BELA VISTA', 3550308, )"
            R"('01310-100', '(11) 9999-0000', 'joao@exemplo.com.br;joao2@exemplo.com.br', false, false), )"
            R"((2, 'ACME', 'ACME SA', '11.444.777/0001-61', 'CNPJ', '110.042.490.114', 'AV B', '2', 'CENTRO', 3304557, )"
            R"('20040-002', '(21) 2222-1111', 'fiscal@acme.com.br', true, true);)"
            R"(INSERT INTO "SERV_ATIVIDADES" ("CODIGO_ATIVIDADE", "DESCRICAO", "ALIQUOTA", "ALIQ_INSS") VALUES )"
            R"(('1401', 'MANUTENCAO', 2.5, 11), ('1402', 'ASSISTENCIA', 5, 0);)"
            R"(INSERT INTO "CADPROD" ("CODPROD", "DESCRICAO", "RETEM_ISS") VALUES (50, 'MAO DE OBRA', true), )"
            R"((51, 'PECA', false))"));
    }
    static void TearDownTestSuite() { s_db.reset(); }

    void SetUp() override {
        // Instalments and items go before the orders they belong to.
        s_db->exec(
            QStringLiteral(R"(DELETE FROM "SERVITEMVENDA"; DELETE FROM "SERVITEM"; DELETE FROM "VCTOVENDA"; )"
                           R"(DELETE FROM "VCTOCOMPRA"; DELETE FROM "SERVICOS"; )"
                           R"(UPDATE "CADEMP" SET "NUMERO_MINIMO_RPS" = 0, "INCLUIR_PARCELAS_NFSE" = true)"));
        // The counters only grow: each test starts from its own, known point, as the service login may.
        s_db->exec(QStringLiteral(R"(DELETE FROM "NUMERACAO_NFSE")"));
        fx = std::make_unique<FiscalDm>(*s_db);
        fx->abrirEmpresa(1);
        fx->d->IdEmpresa = 1;
        pasta = std::make_unique<QTemporaryDir>();
        // The key ends in the digits of the company's CPF column: 11.222.333/0001-81 gives
        // 11222333000181. Change one and the other must follow.
        ini().WriteString(QStringLiteral("ArquivosNFSE"), QStringLiteral("PathNFSe_11222333000181"),
                          pasta->path());
        // The factory keeps a second handle to the provider it returns, so tests can script it. If
        // it runs again, municipio is the newer one and callbacks set on the earlier one do not
        // carry over.
        nfse = std::make_unique<TRUVeNFSeX>([this](TRUVeNFSeX& c) {
            municipio = std::make_shared<MunicipioRoteirizado>(c);
            return municipio;
        });
        // Replaces the component's wait with nothing, so tests do not sleep.
        nfse->Aguardar = [](unsigned) {};
        ASSERT_TRUE(nfse->SetProvider());
        // The company's city in a city table of the test's own, so that it selects the scripted municipality.
        nfse->Configuracoes().WebServices().Params = {
            QStringLiteral("[3550308]"), QStringLiteral("Nome=São Paulo"), QStringLiteral("UF=SP"),
            QStringLiteral("Provedor=ISSNet"), QStringLiteral("Versao=2.04")};
        // Comes after Params, where the section for this code is looked up.
        nfse->Configuracoes().Geral().SetCodigoMunicipio(3550308);
        nfse->Configuracoes().Geral().ConsultaLoteAposEnvio = false;
        nfse->Configuracoes().Geral().Emitente.WSSenha = QStringLiteral("segredo-da-prefeitura");
        danfse.pasta = pasta->path();
        // Only the address is handed over, so danfse must outlive the component's use of it.
        nfse->SetDANFSE(&danfse);
        criarDados();
    }
    void TearDown() override {
        // Users go before what they use: dados works on nfse and on queries owned by fx. Left to
        // member order, danfse and municipio would be destroyed before nfse.
        dados.reset();
        nfse.reset();
        fx.reset();
    }

    void criarDados(const QString& crt = QStringLiteral("1"),
                    const QString& edicao = QStringLiteral("Talvex")) {
        // The old object is gone before the new one is built, so the two never share the queries.
        // Pointers into the old one end here; the component, its callbacks and the database rows
        // stay.
        dados.reset();
        dados = std::make_unique<talvex::services::NFSeDados>(
            fonte(), *nfse, talvex::services::AmbienteNFSe{crt, edicao, "5.2"});
        dados->Aguardar = [](int) {};
    }
    // The data module's connection, settings, company and shared queries, as the program hands them to the
    // NFS-e screen.
    talvex::services::FonteNFSe fonte() const {
        // All pointers are borrowed from fx and valid until TearDown. The screen and dados receive
        // the same query objects, so a query reopened by one changes under the other.
        const auto& d = fx->d;
        talvex::services::FonteNFSe f;
        f.ZConnectionDB = d->ZConnectionDB.get();
        f.Ini = d->Ini.get();
        f.IdEmpresa = d->IdEmpresa;
        f.ZQEmpresa = d->ZQEmpresa.get();
        f.ZQServicos = d->ZQServicos.get();
        f.ZQRecebimentos = d->ZQRecebimentos.get();
        f.ZQPagamentos = d->ZQPagamentos.get();
        f.ZQPessoa = d->ZQPessoa.get();
        f.ZQPessoaIndIntermed = d->ZQPessoaIndIntermed.get();
        f.ZQProduto = d->ZQProduto.get();
        f.ZQImovel = d->ZQImovel.get();
        f.ZQIBPTAX = d->ZQIBPTAX.get();
        f.ZQEstoque = d->ZQEstoque.get();
        f.ZQEstoqueLocalidadeDAO = d->ZQEstoqueLocalidadeDAO.get();
        f.ZQUpdate = d->ZQUpdate.get();
        f.ZQuery = d->ZQuery.get();
        const talvex::finance::ConsultasPagamentos pagamentos{f.Ini, f.ZConnectionDB, f.ZQPagamentos,
                                                              f.ZQRecebimentos, f.ZQuery};
        // Captures the small struct of pointers by value, because the callback outlives this
        // function's locals.
        f.ConsultarPagamento = [pagamentos](int id) {
            TModeloDAOPagamentos(pagamentos).ConsultarPorID(QString::number(id), QString());
        };
        return f;
    }
    TCustomIniFile& ini() { return *fx->d->Ini; }
    QVariant ler(const QString& sql) const { return fx->escalar(sql); }
    // A receivable instalment's column as text, "-" when null.
    QString coluna(int id, const char* c) const {
        // The name goes between double quotes, so its case must match the column. An empty text
        // comes back empty, which keeps it apart from null.
        return ler(QStringLiteral(
                       R"(select coalesce("%1"::text, '-') from "VCTOVENDA" where "ID_VCTOVENDA" = %2)")
                       .arg(QLatin1String(c))
                       .arg(id))
            .toString();
    }
    void exec(const QString& sql) const { s_db->exec(sql); }
    // Instalments 11, 12 and 13 of customer 1, of no order.
    void tresParcelas() {
        // The instalments add up to 600.5, not to the order's 1000, so a result shows which of the
        // two it was taken from.
        exec(QStringLiteral(
            R"(INSERT INTO "VCTOVENDA" ("ID_VCTOVENDA", "CODCLI", "PARCELA", "VALOR", "DESCRICAO", )"
            R"("VCTO") VALUES (11, 1, 1, 100, 'PARCELA 1', '2025-04-10'), (12, 1, 2, 200, 'PARCELA 2', )"
            R"('2025-05-10'), (13, 1, 3, 300.5, 'PARCELA 3', '2025-06-10'))"));
    }
    // Order 7 of customer 1 with the three instalments 11, 12 and 13.
    void tresParcelasDaOrdem() {
        ordem();
        tresParcelas();
        // Without a WHERE, this also ties to order 7 any instalment the test inserted earlier.
        exec(QStringLiteral(R"(UPDATE "VCTOVENDA" SET "CODSERV" = 7)"));
    }
    // Order 7 of the taker, activity 1401, 1000.00.
    void ordem(int codCli = 1, const QString& atividade = QStringLiteral("1401")) {
        // The activity is placed between single quotes: an empty argument stores an empty text,
        // not NULL.
        exec(QStringLiteral(
                 R"(INSERT INTO "SERVICOS" ("CODSERV", "CODCLI", "TOTALSERV", "CODIGO_ATIVIDADE", )"
                 R"("DESC_SERVICOS", "CHECKLIST") VALUES (7, %1, 1000, '%2', 'REVISAO', 'RISCO NA PORTA'))")
                 .arg(codCli)
                 .arg(atividade));
    }

    static inline std::unique_ptr<TestDatabase> s_db;
    std::unique_ptr<FiscalDm> fx;
    std::unique_ptr<QTemporaryDir> pasta;
    std::unique_ptr<TRUVeNFSeX> nfse;
    std::shared_ptr<MunicipioRoteirizado> municipio;
    DanfseDeTeste danfse;
    std::unique_ptr<talvex::services::NFSeDados> dados;
    ScopedScriptedDialogs dialogos;
};

} // namespace talvex::test
