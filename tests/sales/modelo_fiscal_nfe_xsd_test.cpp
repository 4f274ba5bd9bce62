// Whole invoices of sales on the test cluster: every step of the filler in the sales desk's order, the items
// from the document model's item builder or from the sale's own items, written and signed by the NF-e
// component and checked against the official schema.

#include "fiscal/dfe/configuracoes.h"
#include "fiscal/dfe/xmlsign.h"
#include "fiscal/nfe/configuracoes_nfe.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/notas_fiscais.h"
#include "host/familia_nfe.h"
#include "sales/venda_totais.h"
#include "test_paths.h"
#include "tests/fiscal/nfe/nfe_model_fixture.h"
#include "tests/sales/consultas_do_modulo.h"
#include "tests/sales/modelo_fiscal_nfe_fixture.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QUuid>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

using namespace RUVeNFeConversao;
using talvex::test::ModeloFiscalNFeTeste;

namespace {

using ColunasXsd = QVariantMap;

// A throwaway self-signed certificate of the fixture's company (its CNPJ in the subject, as the authorities'
// certificates carry it), as PKCS#12 under a password drawn for the run.
struct CertificadoXsd {
    // The directory and the files openssl writes into it are removed when this object is
    // destroyed, so the certificate is read into pfx while the constructor runs and nobody needs
    // the path afterwards.
    QTemporaryDir pasta;
    // Stays empty when either openssl run or the read fails. The constructor reports nothing
    // itself, so callers must check this before using the certificate.
    QByteArray pfx;
    // Initialised before the constructor body runs, so the same password protects the exported
    // file and is later handed to the component's configuration.
    QString senha = QUuid::createUuid().toString(QUuid::WithoutBraces);

    // Runs openssl twice in the temporary directory, first for the key and certificate and then to
    // pack both as PKCS#12, and keeps the bytes of the result in memory.
    CertificadoXsd() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The password reaches openssl through the child's environment, which
        // "env:TALVEX_PFX_PASS" below refers to, so it does not appear among the command's
        // arguments.
        env.insert(QStringLiteral("TALVEX_PFX_PASS"), senha);
        // Runs one openssl command and answers whether it ended normally with exit code 0. A
        // program that cannot be started, a crash, a non-zero code and a run longer than 60000 ms
        // all come back as false. The working directory is what lets the commands use bare file
        // names such as emp.key.
        const auto openssl = [&](const QStringList& args) {
            QProcess p;
            p.setWorkingDirectory(pasta.path());
            p.setProcessEnvironment(env);
            p.start(QStringLiteral("openssl"), args);
            return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        };
        // The && keeps the second command from running when the first one failed, since it needs
        // emp.pem and emp.key. The -nodes option leaves the key unencrypted on disk, so the export
        // does not ask for a password to read it.
        const bool ok =
            openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "emp.key", "-out", "emp.pem",
                     "-days", "30", "-subj", "/C=BR/O=ICP-Brasil/CN=FIMATEC TEXTIL LTDA:58716523000119"}) &&
            openssl({"pkcs12", "-export", "-in", "emp.pem", "-inkey", "emp.key", "-out", "emp.pfx",
                     "-passout", "env:TALVEX_PFX_PASS"});
        QFile f(pasta.filePath(QStringLiteral("emp.pfx")));
        // The file is opened only after both commands succeeded, so a partly written emp.pfx is
        // not taken for a certificate.
        if (ok && f.open(QIODevice::ReadOnly))
            pfx = f.readAll();
    }
};

// The certificate is made on the first call and shared by the tests of this process, because
// generating an RSA key for each test would be slow. The object, and with it the temporary
// directory, lives until the program ends.
const CertificadoXsd& certificadoXsd() {
    static const CertificadoXsd c;
    return c;
}

// One sale as the sales desk finds it, with what the item step would leave behind.
struct CasoDocumentoXsd {
    const char* nome;
    // Regime code given to the issuer as text: "3" is used by the normal regime cases and "1" by
    // the Simples Nacional ones.
    const char* crt;
    TDFeModeloDF modelo;
    // Columns for the sale's row. They are passed to inserirVenda, and some are read again to
    // choose the item's CFOP and the instalments.
    ColunasXsd venda;
    // Changes the item made by the model's builder, for instance to give it a Simples Nacional
    // situation. May be null, in which case the builder's item stays as it is.
    std::function<void(TDetCollectionItem&)> item;
    // Sets the filler's running sums directly, because in these cases no item step accumulates
    // them. May be null, which leaves the sums of the new filler at their starting values.
    std::function<void(TModeloFiscalNFe&)> somas;
    QStringList trechos; // what the written document shows of this sale
};

// Offers two ways to fill an invoice: preencher takes its item from the model's builder,
// preencherPelosItens from the sale's rows. Both put a new filler in the fixture and return a
// document owned by the component, so the reference must not be used once the next call has
// cleared the component's list.
class DocumentoXsdTest : public ModeloFiscalNFeTeste {
protected:
    // Configures the component for signing and schema checks and adds the register rows the cases
    // refer to by number. The base class's set-up comes first because componente() works through
    // modulo, which the base provides.
    void SetUp() override {
        ModeloFiscalNFeTeste::SetUp();
        // A fatal failure here makes GoogleTest skip the test body, so a machine without a working
        // openssl gets this one message instead of a series of signing errors.
        ASSERT_FALSE(certificadoXsd().pfx.isEmpty()) << "openssl could not make the test certificate";
        nfe_teste::fusoPCN();
        TConfiguracoesNFe& c = componente().Configuracoes();
        c.Geral().SetSSLLib(TSSLLib::libOpenSSL);
        c.Certificados().SetDadosPFX(certificadoXsd().pfx);
        c.Certificados().SetSenha(certificadoXsd().senha.toUtf8());
        // Folder used by the component's own Validar(). The test with several items replaces it
        // for each case, as its cases do not share one schema set.
        c.Arquivos().SetPathSchemas(talvex::test::schemaPath(QStringLiteral("nfe/PL_009_V4")));
        c.Arquivos().Salvar = false;
        // A fixed offset keeps the time zone written in the documents from depending on the
        // settings of the machine that runs the test.
        c.WebServices().TimeZoneConf = {TTimeZoneModoDeteccao::tzManual, QStringLiteral("-03:00")};
        // Homologation is the tax authorities' test environment, so the documents are marked as
        // having no fiscal value.
        c.WebServices().Ambiente = TRUVeTipoAmbiente::taHomologacao;
        c.Geral().FormaEmissao = TRUVeTipoEmissao::teNormal;
        // The QR code of an NFC-e carries a hash computed with the CSC and names the CSC by its
        // identifier, so the NFC-e cases need both. The NF-e cases have no use for them.
        c.Geral().SetIdCSC("1");
        c.Geral().SetCSC("0123456789ABCDEF0123456789ABCDEF0123");

        // An UPDATE changes nothing when no row matches, so this text depends on the 5.102 row
        // already being there from the base fixture.
        s_db->exec(QStringLiteral(R"(UPDATE "CADCFOP" SET "OBS_CORPO_NF" = 'Operação tributada pelo ICMS' )"
                                  R"(WHERE "NUMCFOP" = '5.102')"));
        // The cases that sell to Minas Gerais as 6.108 point to this row through CODCFOP 5. The
        // number and the key have to be given together in a sale's columns.
        inserir(QStringLiteral("CADCFOP"),
                {{QStringLiteral("CODCFOP"), 5},
                 {QStringLiteral("NUMCFOP"), QStringLiteral("6.108")},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("VENDA A NAO CONTRIBUINTE")}});
        // Row behind the export case, which refers to it as CODCFOP 6 with NUMCFOP 7.101.
        inserir(QStringLiteral("CADCFOP"),
                {{QStringLiteral("CODCFOP"), 6},
                 {QStringLiteral("NUMCFOP"), QStringLiteral("7.101")},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("VENDA AO EXTERIOR")}});
        // The carrier that a sale names with CODTRANSP 5. Its CNPJ is stored with punctuation in
        // the CPF column, while the document has to show the digits alone: 11.444.777/0001-61 is
        // expected as 11444777000161.
        inserir(QStringLiteral("CADFORN"),
                {{QStringLiteral("CODFORN"), 5},
                 {QStringLiteral("RAZAOSOC"), QStringLiteral("TRANSPORTES RAPIDOS LTDA")},
                 {QStringLiteral("CPF"), QStringLiteral("11.444.777/0001-61")},
                 {QStringLiteral("RG"), QStringLiteral("110.042.490.114")},
                 {QStringLiteral("RUA"), QStringLiteral("AV DO ESTADO, 100")},
                 {QStringLiteral("CODCIDADE"), kCidadeSP}});
        // A consumer in Minas Gerais, a company abroad and a marketplace.
        inserir(QStringLiteral("CADCLI"), {{QStringLiteral("CODCLI"), 11},
                                           {QStringLiteral("RAZAOSOC"), QStringLiteral("MARIA DA SILVA")},
                                           {QStringLiteral("CPF"), QStringLiteral("123.456.789-09")},
                                           {QStringLiteral("TIPO_DOC"), QStringLiteral("CPF")},
                                           {QStringLiteral("NAO_CONTRIBUINTE_ICMS"), true},
                                           {QStringLiteral("RUA"), QStringLiteral("RUA DA BAHIA")},
                                           {QStringLiteral("NUMERO"), QStringLiteral("12")},
                                           {QStringLiteral("BAIRRO"), QStringLiteral("CENTRO")},
                                           {QStringLiteral("CEP"), QStringLiteral("30160-011")},
                                           {QStringLiteral("CODCIDADE"), kCidadeMG},
                                           {QStringLiteral("PAISES_BACEN"), 1058}});
        // The foreign customer has no CPF or CNPJ value and no CODCIDADE. Its city is given by
        // name, with EX as the state, so the recipient step has to manage without a Brazilian
        // municipality.
        inserir(QStringLiteral("CADCLI"), {{QStringLiteral("CODCLI"), 12},
                                           {QStringLiteral("RAZAOSOC"), QStringLiteral("ACME IMPORTS INC")},
                                           {QStringLiteral("TIPO_DOC"), QStringLiteral("CNPJ")},
                                           {QStringLiteral("NAO_CONTRIBUINTE_ICMS"), true},
                                           {QStringLiteral("RUA"), QStringLiteral("OCEAN DRIVE")},
                                           {QStringLiteral("NUMERO"), QStringLiteral("500")},
                                           {QStringLiteral("BAIRRO"), QStringLiteral("SOUTH BEACH")},
                                           {QStringLiteral("CIDADE"), QStringLiteral("MIAMI")},
                                           {QStringLiteral("UF"), QStringLiteral("EX")},
                                           {QStringLiteral("PAISES_BACEN"), 2496}});
        // The marketplace is an ordinary customer row. A sale refers to it through CODINDINTERMED
        // 13, and its CNPJ and name are then expected in the infIntermed group.
        inserir(QStringLiteral("CADCLI"), {{QStringLiteral("CODCLI"), 13},
                                           {QStringLiteral("RAZAOSOC"), QStringLiteral("MERCADO ONLINE SA")},
                                           {QStringLiteral("CPF"), QStringLiteral("11.222.333/0001-81")},
                                           {QStringLiteral("TIPO_DOC"), QStringLiteral("CNPJ")}});
        // One reader with a CPF and one with a CNPJ, so both kinds of identifier are written. The
        // first test counts exactly two autXML groups in each document because of these two rows.
        inserir(QStringLiteral("AUT_XML"), {{QStringLiteral("CNPJCPF"), QStringLiteral("123.456.789-09")}});
        inserir(QStringLiteral("AUT_XML"),
                {{QStringLiteral("CNPJCPF"), QStringLiteral("12.345.678/0001-95")}});
    }

    // The component belongs to the module's host, not to the test. Its configuration and list of
    // documents therefore carry over from one case to the next within a test, which is why the
    // filling methods clear the list and set the model again.
    TRUVeNFe& componente() { return *modulo->host->Familia<talvex::host::FamiliaNFe>().RUVeNFe; }

    // The sales desk's calling order over one sale; the item step's place is taken by the model's builder.
    NotaFiscal& preencher(const CasoDocumentoXsd& c, int venda) {
        // The regime has to be in place before the steps run, since the filler below is built from
        // nfeDoHost() and the issuer step writes the CRT.
        nfeDoHost().EmitCRT = QString::fromLatin1(c.crt);
        // Drops the previous case's document. With the list emptied, Add() gives this case a
        // document that holds nothing from the one before.
        componente().NotasFiscais().Clear();
        componente().Configuracoes().Geral().SetModeloDF(c.modelo);
        NotaFiscal& nota = *componente().NotasFiscais().Add();
        // A filler of its own: the sums the item step resets per document start from zero.
        filler = std::make_unique<TModeloFiscalNFe>(
            DadosFiscalNFe::Das(talvex::test::consultasNFeDoModulo(modulo->d.get()), nfeDoHost()));
        // The filler only points to the component's configuration, so the component has to outlive
        // it. It is the same configuration in which the model was set a few lines above.
        filler->Configuracoes = &modulo->host->Familia<talvex::host::FamiliaNFe>().RUVeNFe->Configuracoes();
        TNFe& d = nota.NFe();
        // Puts the module's queries on this sale. It must come before the filling steps and before
        // the CFOP is read from ZQSaidas below, or they would work with whatever sale was current
        // before.
        posicionar(venda, c.modelo, c.modelo == TDFeModeloDF::moNFCe);
        filler->PreencherIDE(d);
        filler->PreencherEmit(d);
        filler->PreencherDest(d);
        filler->PreencherCobr(d);

        // Counted after the sale's steps and before the builder, so the number separates the
        // sale's payments from the one the builder adds. With 1 payment here and 2 after the
        // builder, the loop deletes index 1 and stops.
        const int pagamentos = d.pag.Count();
        TDetCollectionItem* item = nfe_teste::itemTotaisEPagamento(d);
        while (d.pag.Count() > pagamentos) // the builder's own payment: the sale's are already there
            d.pag.Delete(d.pag.Count() - 1);
        // The item gets the sale's own CFOP so that it fits the destination in the document. The
        // register writes it with a dot and the schema wants four digits, so 6.108 becomes 6108.
        item->Prod.CFOP = modulo->d->ZQSaidas->FieldByName(QStringLiteral("NUMCFOP")).AsString().remove(u'.');
        // Calling an empty std::function throws std::bad_function_call, so a case that passes
        // nullptr has to be skipped here and below.
        if (c.item)
            c.item(*item);
        // The sums go in before the last three steps because those steps turn them into totals and
        // sentences. Set any later, they would be missing from the document.
        if (c.somas)
            c.somas(*filler);

        // Transport, totals and additional information come last, once the item and the sums are
        // there for them to use.
        filler->PreencherTransp(d);
        filler->PreencherTotal(d);
        filler->PreencherInf(d);
        return nota;
    }

    // The sales desk's whole order of steps with the sale's own items (the reform totals for the normal
    // regime only), the items read with the given interstate rate as the road reads them.
    NotaFiscal& preencherPelosItens(int venda, const char* crt,
                                    const QString& aliquota = QStringLiteral("0")) {
        // Same preparation as in preencher, except that the model is NF-e for each sale and no
        // case can touch the item or the sums: whatever the document shows has to come from the
        // rows.
        nfeDoHost().EmitCRT = QString::fromLatin1(crt);
        componente().NotasFiscais().Clear();
        componente().Configuracoes().Geral().SetModeloDF(TDFeModeloDF::moNFe);
        NotaFiscal& nota = *componente().NotasFiscais().Add();
        filler = std::make_unique<TModeloFiscalNFe>(
            DadosFiscalNFe::Das(talvex::test::consultasNFeDoModulo(modulo->d.get()), nfeDoHost()));
        filler->Configuracoes = &modulo->host->Familia<talvex::host::FamiliaNFe>().RUVeNFe->Configuracoes();
        TNFe& d = nota.NFe();
        // Without a model the call uses the default arguments of posicionar. It still has to
        // precede the item query and the filling steps.
        posicionar(venda);
        // Loads the sale's items into ZQItemVenda, ordered by N_ITEM, before PreencherDet uses
        // them. The rate is passed as text and takes part in the query, so a caller that compares
        // the invoice with a header must give the rate with which that header was summed. The
        // default of "0" serves sales whose checks do not depend on it.
        TModeloDAOItemSaidas({modulo->d->ZQItemVenda.get(), modulo->d->ZQuery.get()})
            .ConsultarIDSaida(QString::number(venda), QStringLiteral("N_ITEM"), aliquota);
        filler->PreencherIDE(d);
        filler->PreencherEmit(d);
        filler->PreencherDest(d);
        filler->PreencherCobr(d);
        // Takes the place of the builder in preencher: it writes one document item for each row
        // and leaves the sums that the transport, total and information steps need, so it has to
        // run before them.
        filler->PreencherDet(d);
        filler->PreencherTransp(d);
        filler->PreencherTotal(d);
        // The regime is read back from the document, so this test is only meaningful after
        // PreencherEmit has written it. For Simples Nacional the IBS and CBS totals are left out.
        if (d.Emit.CRT == TDFeCRT::crtRegimeNormal)
            filler->PreencherTotalIbsCbs(d);
        filler->PreencherInf(d);
        return nota;
    }
};

// Takes each sale from its rows to a signed document, then checks the schema, the signature and
// the expected fragments. A failed ASSERT ends the whole test, so later cases do not run; a failed
// EXPECT lets them continue. SCOPED_TRACE puts the case's name in the message either way.
TEST_F(DocumentoXsdTest, SalesOfBothRegimesAndDocumentsValidateAgainstTheOfficialSchema) {
    // Columns the cases have in common. The figures agree with each other: 100.00 of goods plus
    // 5.00 of IPI make the 105.00 total, 12.00 is 12 percent of the base, 1.65 and 7.60 are the
    // PIS and COFINS at 1.65 and 7.6 percent.
    const ColunasXsd comum{{QStringLiteral("SUBTOTAL"), 100.0},
                           {QStringLiteral("TOTAL"), 105.0},
                           {QStringLiteral("BASEICMS"), 100.0},
                           {QStringLiteral("VALORICMS"), 12.0},
                           {QStringLiteral("IPI"), 5.0},
                           {QStringLiteral("VALORPIS"), 1.65},
                           {QStringLiteral("VALORCOFINS"), 7.6},
                           {QStringLiteral("DADOSADIC"), QStringLiteral("Entrega no balcão")}};
    // Copies the common columns and lays the case's own over them. Inserting an existing key in a
    // QMap replaces its value, so a case can also override a common column.
    const auto com = [&](const ColunasXsd& extra) {
        ColunasXsd v = comum;
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            v.insert(it.key(), it.value());
        return v;
    };
    // Gives the builder's item the situation that grants a credit. Rate and amount are set
    // separately and must agree: 3.5 percent of 100.00 is 3.50.
    const auto simples = [](TDetCollectionItem& i) {
        i.Imposto.ICMS.CSOSN = TCSOSNIcms::csosn101;
        i.Imposto.ICMS.pCredSN = 3.5;
        i.Imposto.ICMS.vCredICMSSN = 3.5;
    };
    // Each case is meant to reach other branches of the steps. In the first, payment form 2 leads
    // to three instalments, hence nDup 003, and the sale's freight label "2- DESTINATÁRIO" has to
    // become modFrete 1, since the document's codes start at 0 where the labels start at 1. The
    // NFC-e cases expect modFrete 9, without any carrier.
    const CasoDocumentoXsd casos[] = {
        {"NF-e, normal regime: carrier, instalments, readers, intermediary",
         "3",
         TDFeModeloDF::moNFe,
         com({{QStringLiteral("CODFORMAPAGTO"), 2},
              {QStringLiteral("CODTRANSP"), 5},
              {QStringLiteral("FRETECONTA"), QStringLiteral("2- DESTINATÁRIO")},
              {QStringLiteral("PLACA"), QStringLiteral("ABC1234")},
              {QStringLiteral("UF"), QStringLiteral("SP")},
              {QStringLiteral("QTDE"), 2.0},
              {QStringLiteral("ESPECIE"), QStringLiteral("CAIXA")},
              {QStringLiteral("PESOL"), 10.5},
              {QStringLiteral("PESOB"), 11.0},
              {QStringLiteral("IND_PRES"), QStringLiteral("2 - Operação não presencial, pela Internet")},
              {QStringLiteral("IND_INTERMED"), QStringLiteral("1 - Operação sem intermediador")},
              {QStringLiteral("CODINDINTERMED"), 13},
              {QStringLiteral("N_PEDIDO"), QStringLiteral("881")}}),
         nullptr,
         [](TModeloFiscalNFe& f) {
             // The sentence is expected to show both the amount and its share. 13.45 over 100.00
             // of goods gives 13,45 percent, whereas over the 105.00 total it would give 12,81, so
             // the expected text also fixes what the percentage is taken from.
             f.valor_imposto_ibpt = 13.45;
             f.valor_imposto_ibpt_estadual = 18;
             f.fonte_ibpt = QStringLiteral("IBPT");
             f.chave_ibpt = QStringLiteral("A1B2C3");
         },
         {QStringLiteral("<modFrete>1</modFrete><transporta><CNPJ>11444777000161</CNPJ>"),
          QStringLiteral("<placa>ABC1234</placa>"), QStringLiteral("<nDup>003</nDup>"),
          QStringLiteral("<infIntermed><CNPJ>11222333000181</CNPJ><idCadIntTran>MERCADO ONLINE SA"),
          QStringLiteral("PEDIDO: 881"), QStringLiteral("R$ 13,45 (% 13,45) Federal")}},
        {"NF-e, Simples Nacional with the credit sentences",
         "1",
         TDFeModeloDF::moNFe,
         com({{QStringLiteral("FRETECONTA"), QStringLiteral("1- EMITENTE")}}),
         simples,
         [](TModeloFiscalNFe& f) {
             // Two pairs of amount and rate, each with a sentence of its own. The different rates
             // show which pair reached which sentence: 2.5 must appear as 2,50% and 1.25 as 1,25%,
             // with two decimals and a comma.
             f.valor_cred_icms = 2.5;
             f.FAliqCredIcms = 2.5;
             f.valor_cred_icms_comercio = 1;
             f.FAliqCredIcmsComercio = 1.25;
         },
         {QStringLiteral("<CRT>1</CRT>"), QStringLiteral("<CSOSN>101</CSOSN>"),
          QStringLiteral("OPTANTE PELO SIMPLES NACIONAL"), QStringLiteral("ALIQUOTA DE 2,50%"),
          QStringLiteral("ALIQUOTA DE 1,25%")}},
        {"NF-e to a consumer in another state, with the destination's share",
         "3",
         TDFeModeloDF::moNFe,
         com({{QStringLiteral("CODCLI"), 11},
              {QStringLiteral("CODCIDADE"), kCidadeMG},
              {QStringLiteral("CODCFOP"), 5},
              {QStringLiteral("NUMCFOP"), QStringLiteral("6.108")},
              {QStringLiteral("IND_FINAL"), QStringLiteral("Consumidor Final")},
              {QStringLiteral("FRETECONTA"), QStringLiteral("1- EMITENTE")}}),
         [](TDetCollectionItem& i) {
             // The destination's share is the difference between its rate and the interstate one:
             // 18 minus 12 leaves 6 percent, so 6.00 on a base of 100.00. The poverty fund adds 2
             // percent, or 2.00. With a sharing percentage of 100 the whole difference goes to the
             // destination and nothing to the sender's state.
             TICMSUFDest& u = i.Imposto.ICMSUFDest;
             u.vBCUFDest = 100;
             u.vBCFCPUFDest = 100;
             u.pFCPUFDest = 2;
             u.pICMSUFDest = 18;
             u.pICMSInter = 12;
             u.pICMSInterPart = 100;
             u.vFCPUFDest = 2;
             u.vICMSUFDest = 6;
             u.vICMSUFRemet = 0;
         },
         [](TModeloFiscalNFe& f) {
             // The same amounts as in the item above, entered again as sums because nothing adds
             // them up here. They feed the totals group and the DIFAL sentence, so a change to the
             // item's figures has to be repeated in these lines.
             f.total_ICMS_DEST = 6;
             f.total_FCP = 2;
             f.total_ICMS_REM = 0;
         },
         {QStringLiteral("<idDest>2</idDest>"),
          QStringLiteral("<vFCPUFDest>2.00</vFCPUFDest><vICMSUFDest>6.00"),
          QStringLiteral("DIFAL: valor do ICMS para a UF de destino R$ 6,00")}},
        {"NF-e exported",
         "3",
         TDFeModeloDF::moNFe,
         com({{QStringLiteral("CODCLI"), 12},
              {QStringLiteral("CODCFOP"), 6},
              {QStringLiteral("NUMCFOP"), QStringLiteral("7.101")},
              {QStringLiteral("FRETECONTA"), QStringLiteral("1- EMITENTE")}}),
         nullptr,
         nullptr,
         {QStringLiteral("<exporta><UFSaidaPais>SP</UFSaidaPais><xLocExporta>Guarulhos</xLocExporta>"
                         "<xLocDespacho>Guarulhos</xLocDespacho></exporta>")}},
        {"NFC-e, Simples Nacional",
         "1",
         TDFeModeloDF::moNFCe,
         com({{QStringLiteral("N_CFE"), 812},
              {QStringLiteral("IND_FINAL"), QStringLiteral("Consumidor Final")}}),
         simples,
         nullptr,
         {QStringLiteral("<mod>65</mod>"), QStringLiteral("<transp><modFrete>9</modFrete></transp>"),
          QStringLiteral("OPTANTE PELO SIMPLES NACIONAL")}},
        {"NFC-e, normal regime",
         "3",
         TDFeModeloDF::moNFCe,
         com({{QStringLiteral("N_CFE"), 813},
              {QStringLiteral("IND_FINAL"), QStringLiteral("Consumidor Final")}}),
         nullptr,
         nullptr,
         {QStringLiteral("<mod>65</mod>"), QStringLiteral("<transp><modFrete>9</modFrete></transp>")}},
    };

    const QString xsd = talvex::test::schemaPath(QStringLiteral("nfe/PL_009_V4/nfe_v4.00.xsd"));
    // Incremented before use, so the sales are numbered from 901. The other tests count from 951
    // and 971, which keeps the ranges apart.
    int venda = 900;
    for (const CasoDocumentoXsd& c : casos) {
        SCOPED_TRACE(c.nome);
        inserirVenda(++venda, c.venda);
        // The row gets the case's CFOP, or 5.102 when the case names none. It completes the sale
        // in the database; the item in the document still comes from the builder.
        inserirItem(venda, 1, c.venda.value(QStringLiteral("NUMCFOP"), QStringLiteral("5.102")).toString());
        // Payment form 2 is paid in three instalments and any other in one. A case without the
        // column gives an invalid QVariant, whose toInt() is 0, and so falls into the single
        // instalment. Three times 35.00 closes the total of 105.00, and an NFC-e records the
        // 105.00 as already paid.
        for (int p = 1; p <= (c.venda.value(QStringLiteral("CODFORMAPAGTO")).toInt() == 2 ? 3 : 1); ++p)
            inserirParcela(
                venda, p,
                {{QStringLiteral("VALOR"), 35.0},
                 {QStringLiteral("VALORPAGO"), c.modelo == TDFeModeloDF::moNFCe ? 105.0 : 0.0},
                 {QStringLiteral("CODFORMAPAGTO"), c.venda.value(QStringLiteral("CODFORMAPAGTO"), 1)}});
        // A pointer rather than a reference, because ASSERT_NO_THROW encloses its statement in a
        // block and a reference declared there would be gone on the next line. The component keeps
        // ownership.
        NotaFiscal* nota = nullptr;
        ASSERT_NO_THROW(nota = &preencher(c, venda));
        // Signing comes before the checks because the official schema requires the Signature
        // element: an unsigned document would be refused however well it was filled. The
        // component's alerts are printed if signing throws.
        ASSERT_NO_THROW(nota->Assinar()) << nota->Alertas().toStdString();

        const QString xml = nota->XMLAssinado();
        TDFeSSLXmlSignLibXml2 validador;
        QString erro;
        // Checks the text directly against the schema file named above, independently of the
        // component's configuration. The call to Validar() below goes through the component and
        // the folder set there, so the two cover different paths.
        EXPECT_TRUE(validador.Validar(xml, xsd, erro)) << erro.toStdString() << "\n" << xml.toStdString();
        // Shows that the signature still matches the content, which the schema cannot tell: it
        // only looks at the form of the Signature element.
        EXPECT_TRUE(nota->VerificarAssinatura()) << nota->ErroValidacao().toStdString();
        EXPECT_NO_THROW(nota->Validar());

        // What the last steps wrote is in the document as written.
        EXPECT_TRUE(xml.contains(QStringLiteral("<modFrete>"))) << xml.toStdString();
        // The operator's text must open the field, ahead of any sentence the steps add. The
        // fragment stops before the accented letter, so the check does not depend on how that
        // letter is written in the XML.
        EXPECT_TRUE(xml.contains(QStringLiteral("<infCpl>Entrega no balc"))) << xml.toStdString();
        EXPECT_EQ(xml.count(QStringLiteral("<autXML>")), 2);
        // Fragments are compared literally. Those that span neighbouring tags also fix the order
        // of the elements and the absence of blanks between them.
        for (const QString& t : c.trechos)
            EXPECT_TRUE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
    }
}

// Sales of several items whose items come from the item step, with the sales desk's whole order of steps
// (the reform totals for the normal regime only).
struct CasoVendaItens {
    const char* nome;
    const char* crt;
    const char* esquema; // schema folder the document must satisfy
    // Header columns of the sale. Its totals are typed in by hand and have to agree with the
    // items, as nothing in this test computes them.
    ColunasXsd venda;
    // One row for each item, in document order. The sale's number and the item's number are left
    // out because the loop adds them.
    std::vector<ColunasXsd> itens;
    QStringList trechos;
};

// Builds the sales from item rows, so that prorating, credits and tax groups are worked out by the
// item step instead of being set by the case. Each case also chooses the schema set it is checked
// against.
TEST_F(DocumentoXsdTest, SalesOfSeveralItemsFilledByTheItemStepValidate) {
    // Empties the product and tax tables so that what the items find there comes from this test
    // alone. Table names cannot be bound as query parameters, so the name is placed in the text,
    // within quotes.
    for (const char* t : {"CADPROD", "NCM_CBENEF", "NCM", "IBPTAX"})
        s_db->exec(QStringLiteral(R"(DELETE FROM "%1")").arg(QLatin1String(t)));
    // The internal rate of Minas Gerais, from which the destination's share in the last case is
    // computed. IPI gets its framing code on the same row.
    s_db->exec(QStringLiteral(R"(UPDATE "CADCFOP" SET "ALIQ_ICMS_MG" = 18, "C_ENQ_IPI" = '999' )"
                              R"(WHERE "NUMCFOP" = '6.108')"));
    // Parameters the cases rely on: 2 percent for the poverty fund, the whole difference to the
    // destination, and the 2.5 percent credit that gives 0.75 on an item of 30.00.
    s_db->exec(QStringLiteral(R"(UPDATE "PARAM_NF" SET "P_FCP_MG" = 2, "P_ICMS_INTER_PART" = 100, )"
                              R"("ALIQ_CRED_ICMS" = 2.5)"));
    // Three bar code situations. For 7891000315507 the weighted sum of the first twelve digits is
    // 73, so the check digit is 7 and the code is valid. Product 2 has the same digits but ends in
    // 8, and product 3 has no code at all.
    for (const auto& [cod, barra] :
         {std::pair{1, "7891000315507"}, std::pair{2, "7891000315508"}, std::pair{3, ""}})
        inserir(QStringLiteral("CADPROD"), {{QStringLiteral("CODPROD"), cod},
                                            {QStringLiteral("DESCRICAO"), QStringLiteral("CAMISETA")},
                                            {QStringLiteral("COD_BARRA"), QString::fromLatin1(barra)},
                                            {QStringLiteral("CEST"), QStringLiteral("2806300")}});
    // Builds an item row of quantity 2 from its total, so that quantity times price gives V_PROD:
    // 30 becomes 2 at 15.00. The extra columns go in last and replace a default of the same name.
    const auto item = [](int prod, double valor, const ColunasXsd& extra) {
        ColunasXsd v{{QStringLiteral("CODPROD"), prod},
                     {QStringLiteral("DESC_ITEM"), QStringLiteral("CAMISETA %1").arg(prod)},
                     {QStringLiteral("UNIDADE"), QStringLiteral("UN")},
                     {QStringLiteral("NCM_ITEM"), QStringLiteral("61091000")},
                     {QStringLiteral("ITEMVEN_QTDE"), 2.0},
                     {QStringLiteral("ITEMVEN_PRECO"), valor / 2},
                     {QStringLiteral("V_PROD"), valor},
                     {QStringLiteral("SOMA_VALOR_ITEM"), true}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            v.insert(it.key(), it.value());
        return v;
    };
    // Columns of an item sold inside the state under Simples Nacional, where SIT_TRIB holds a
    // three-digit CSOSN instead of the normal regime's situation.
    const auto sn = [](const char* csosn) {
        return ColunasXsd{{QStringLiteral("SIT_TRIB"), QString::fromLatin1(csosn)},
                          {QStringLiteral("NUMCFOP"), QStringLiteral("5.102")}};
    };
    // A fully taxed item of the normal regime. The IBS and CBS amounts are missing here because
    // they depend on the item's value and reduction, and comReforma adds them.
    const ColunasXsd tributado{{QStringLiteral("SIT_TRIB"), QStringLiteral("000")},
                               {QStringLiteral("NUMCFOP"), QStringLiteral("5.102")},
                               {QStringLiteral("PERCENTICMS"), 18.0},
                               {QStringLiteral("CST_IPI"), QStringLiteral("50")},
                               {QStringLiteral("PERCENTIPI"), 5.0},
                               {QStringLiteral("CST_PIS"), QStringLiteral("01")},
                               {QStringLiteral("PERCENTPIS"), 1.65},
                               {QStringLiteral("CST_COFINS"), QStringLiteral("01")},
                               {QStringLiteral("PERCENTCOFINS"), 7.6},
                               {QStringLiteral("CST_IBS_CBS"), QStringLiteral("000")},
                               {QStringLiteral("COD_CLASSTRIB"), QStringLiteral("000001")},
                               {QStringLiteral("ALIQ_IBS"), 0.1},
                               {QStringLiteral("ALIQ_CBS"), 0.9}};
    // Adds the reform's amounts at 0.1 and 0.9 percent, lowered by the reduction. An item of 100
    // reduced by 40 percent gives 100 x 0.001 x 0.6 = 0.06 of IBS and 0.54 of CBS; one of 50
    // without reduction gives 0.05 and 0.45. Together they make the 0.11 and 0.99 typed in the
    // sale's header, so these figures must change together.
    const auto comReforma = [&](double valor, double reducao) {
        ColunasXsd v = tributado;
        v.insert(QStringLiteral("V_IBS"), valor * 0.001 * (1 - reducao / 100));
        v.insert(QStringLiteral("V_CBS"), valor * 0.009 * (1 - reducao / 100));
        v.insert(QStringLiteral("P_REDUCAO_IBS"), reducao);
        v.insert(QStringLiteral("P_REDUCAO_CBS"), reducao);
        return v;
    };
    // In the first case 10.00 of freight over three equal items cannot be split evenly: two get
    // 3.33 and one 3.34, which is the amount looked for. In the last, 18 minus 12 percent on 60.00
    // and on 40.00 gives 3.60 and 2.40, and the totals must show 6.00.
    const CasoVendaItens casos[] = {
        {"Simples Nacional: credit, freight prorated, GTIN and SEM GTIN",
         "1",
         "PL_009_V4",
         {{QStringLiteral("IND_FINAL"), QStringLiteral("Não")},
          {QStringLiteral("SUBTOTAL"), 90.0},
          {QStringLiteral("TOTAL"), 100.0},
          {QStringLiteral("VALORFRETE"), 10.0},
          {QStringLiteral("FRETECONTA"), QStringLiteral("1- EMITENTE")}},
         {item(1, 30, sn("101")), item(2, 30, sn("102")), item(3, 30, sn("500"))},
         {QStringLiteral("<cEAN>7891000315507</cEAN>"), QStringLiteral("<cEAN>SEM GTIN</cEAN>"),
          QStringLiteral("<CSOSN>101</CSOSN><pCredSN>2.5000</pCredSN><vCredICMSSN>0.75</vCredICMSSN>"),
          QStringLiteral("<vFrete>3.34</vFrete>"), QStringLiteral("<CEST>2806300</CEST>"),
          QStringLiteral("<CST>49</CST>")}},
        {"normal regime with IBS/CBS",
         "3",
         "PL_010_V1.30",
         {{QStringLiteral("SUBTOTAL"), 150.0},
          {QStringLiteral("TOTAL"), 157.5},
          {QStringLiteral("IPI"), 7.5},
          {QStringLiteral("BASEICMS"), 150.0},
          {QStringLiteral("VALORICMS"), 27.0},
          {QStringLiteral("TOT_VBC_IBS"), 150.0},
          {QStringLiteral("TOT_V_IBS"), 0.11},
          {QStringLiteral("TOT_V_CBS"), 0.99},
          {QStringLiteral("FRETECONTA"), QStringLiteral("1- EMITENTE")}},
         {item(1, 100, comReforma(100, 40)), item(3, 50, comReforma(50, 0))},
         {QStringLiteral("<IBSCBS><CST>000</CST><cClassTrib>000001</cClassTrib>"),
          QStringLiteral("<pRedAliq>40.0000</pRedAliq>"), QStringLiteral("<IBSCBSTot><vBCIBSCBS>150.00"),
          QStringLiteral("<vNFTot>150.00</vNFTot>"), QStringLiteral("<CST>50</CST>"),
          QStringLiteral("<vPIS>1.65</vPIS>")}},
        {"Simples Nacional, consumer in another state: the destination's share",
         "1",
         "PL_009_V4",
         {{QStringLiteral("CODCLI"), 11},
          {QStringLiteral("CODCIDADE"), kCidadeMG},
          {QStringLiteral("CODCFOP"), 5},
          {QStringLiteral("NUMCFOP"), QStringLiteral("6.108")},
          {QStringLiteral("IND_FINAL"), QStringLiteral("Consumidor Final")},
          {QStringLiteral("SUBTOTAL"), 100.0},
          {QStringLiteral("TOTAL"), 100.0},
          {QStringLiteral("FRETECONTA"), QStringLiteral("1- EMITENTE")}},
         {item(1, 60,
               {{QStringLiteral("SIT_TRIB"), QStringLiteral("102")},
                {QStringLiteral("NUMCFOP"), QStringLiteral("6.108")}}),
          item(2, 40,
               {{QStringLiteral("SIT_TRIB"), QStringLiteral("102")},
                {QStringLiteral("NUMCFOP"), QStringLiteral("6.108")}})},
         {QStringLiteral("<ICMSUFDest><vBCUFDest>60.00</vBCUFDest>"),
          QStringLiteral("<pICMSInter>12.00</pICMSInter>"), QStringLiteral("<vICMSUFDest>3.60</vICMSUFDest>"),
          QStringLiteral("<vICMSUFDest>6.00</vICMSUFDest>")}},
    };

    int venda = 950;
    for (const CasoVendaItens& c : casos) {
        SCOPED_TRACE(c.nome);
        inserirVenda(++venda, c.venda);
        // Incremented before use, so items are numbered from 1. The item query sorts by this
        // column, which makes the order of the list the order in the document.
        int n = 0;
        for (const ColunasXsd& i : c.itens) {
            // A copy, because the case is const and the keys added below belong to this one sale.
            ColunasXsd v = i;
            v.insert(QStringLiteral("CODVENDA"), venda);
            v.insert(QStringLiteral("N_ITEM"), ++n);
            inserir(QStringLiteral("ITEMVENDA"), v);
        }
        inserirParcela(venda, 1, {{QStringLiteral("VALOR"), c.venda.value(QStringLiteral("TOTAL"))}});
        // Sets the folder for the component's own validation. The direct check below builds its
        // path from the same field, so both look at one schema set. Only the case that writes the
        // IBSCBS group asks for PL_010_V1.30.
        componente().Configuracoes().Arquivos().SetPathSchemas(
            talvex::test::schemaPath(QStringLiteral("nfe/") + QLatin1String(c.esquema)));

        NotaFiscal* nota = nullptr;
        ASSERT_NO_THROW(nota = &preencherPelosItens(venda, c.crt));
        TNFe& d = nota->NFe();
        // Stops here if a row was lost or doubled, since the fragments below would then fail with
        // far less telling messages.
        ASSERT_EQ(d.Det.Count(), int(c.itens.size()));
        ASSERT_NO_THROW(nota->Assinar()) << nota->Alertas().toStdString();

        const QString xml = nota->XMLAssinado();
        TDFeSSLXmlSignLibXml2 validador;
        QString erro;
        EXPECT_TRUE(validador.Validar(
            xml,
            talvex::test::schemaPath(QStringLiteral("nfe/%1/nfe_v4.00.xsd").arg(QLatin1String(c.esquema))),
            erro))
            << erro.toStdString() << "\n"
            << xml.toStdString();
        EXPECT_NO_THROW(nota->Validar());
        for (const QString& t : c.trechos)
            EXPECT_TRUE(xml.contains(t)) << t.toStdString() << "\n" << xml.toStdString();
        // Ends the transaction the module's connection used for this sale, so the next case begins
        // reading in a new one. Nothing of this case is read from the module's queries after this
        // point.
        modulo->d->ZConnectionDB->Rollback();
    }
}

// The sale's header as the sale screen computes it (the totals query over the items plus what the operator
// typed), then the whole invoice: its ICMSTot must be the header, the items must add up to it to the cent,
// vNF must close, and the document must satisfy the schema. Every kind of substitution tax the items know,
// IPI, both discount forms, freight, insurance, accessory expenses and an item surcharge appear.
struct CasoTotaisVenda {
    const char* nome;
    // Customer and city go together: the city decides the interstate rate and has to lie in the
    // customer's state.
    int cliente;
    int cidade;
    // Used twice, as the text of the sale's CFOP and to choose the matching CODCFOP key.
    const char* numCfop;
    // What the operator would type: discount, freight, insurance and expenses. CalcularTotais
    // combines it with the sums over the items.
    talvex::sales::EntradaTotais entrada;
    std::vector<ColunasXsd> itens;
};

// Inserts the items, computes and stores the header from them, fills the invoice from the stored
// rows, and then compares three views of the same amounts: header, document totals and the sum of
// the document's items. Amounts are compared as Currency for exact equality, with no tolerance.
TEST_F(DocumentoXsdTest, InvoiceTotalsAgreeWithTheSaleHeaderAndItsItems) {
    using talvex::sales::Decimal;
    using talvex::sales::EntradaTotais;
    using talvex::sales::OrigemDesconto;
    for (const char* t : {"CADPROD", "NCM_CBENEF", "NCM", "IBPTAX"})
        s_db->exec(QStringLiteral(R"(DELETE FROM "%1")").arg(QLatin1String(t)));
    // Products with nothing but a description, so the tax data has to come from the item rows and
    // not from the product register.
    for (int cod : {1, 2, 3})
        inserir(QStringLiteral("CADPROD"),
                {{QStringLiteral("CODPROD"), cod},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("PRODUTO %1").arg(cod)}});
    // A contributor in Minas Gerais buying for resale.
    inserir(QStringLiteral("CADCLI"), {{QStringLiteral("CODCLI"), 14},
                                       {QStringLiteral("RAZAOSOC"), QStringLiteral("COMERCIAL MINEIRA LTDA")},
                                       {QStringLiteral("CPF"), QStringLiteral("11.444.777/0001-61")},
                                       {QStringLiteral("RG"), QStringLiteral("0623079040081")},
                                       {QStringLiteral("TIPO_DOC"), QStringLiteral("CNPJ")},
                                       {QStringLiteral("RUA"), QStringLiteral("AV AFONSO PENA")},
                                       {QStringLiteral("NUMERO"), QStringLiteral("1500")},
                                       {QStringLiteral("BAIRRO"), QStringLiteral("CENTRO")},
                                       {QStringLiteral("CEP"), QStringLiteral("30130-005")},
                                       {QStringLiteral("CODCIDADE"), kCidadeMG},
                                       {QStringLiteral("PAISES_BACEN"), 1058}});

    // Builds an item row with PIS and COFINS filled in and the case's columns laid over it. V_PROD
    // is computed after that, so a case cannot set it by hand and make it disagree with quantity
    // and price.
    const auto item = [](int prod, double qtde, double preco, const char* cfop, const ColunasXsd& extra) {
        ColunasXsd v{{QStringLiteral("CODPROD"), prod},
                     {QStringLiteral("DESC_ITEM"), QStringLiteral("PRODUTO %1").arg(prod)},
                     {QStringLiteral("UNIDADE"), QStringLiteral("UN")},
                     {QStringLiteral("NCM_ITEM"), QStringLiteral("61091000")},
                     {QStringLiteral("NUMCFOP"), QString::fromLatin1(cfop)},
                     {QStringLiteral("ITEMVEN_QTDE"), qtde},
                     {QStringLiteral("ITEMVEN_PRECO"), preco},
                     {QStringLiteral("SOMA_VALOR_ITEM"), true},
                     {QStringLiteral("CST_PIS"), QStringLiteral("01")},
                     {QStringLiteral("PERCENTPIS"), 1.65},
                     {QStringLiteral("CST_COFINS"), QStringLiteral("01")},
                     {QStringLiteral("PERCENTCOFINS"), 7.6}};
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            v.insert(it.key(), it.value());
        // The item value as the sale screen stores it: quantity x price plus the surcharge, to the cent.
        const Decimal total = Decimal::fromDouble(qtde) * Decimal::fromDouble(preco) +
                              Decimal::fromVariant(v.value(QStringLiteral("V_ACRESCIMO")));
        // Computed in Decimal and rounded once, at the end. For 2 at 27.50 with a surcharge of
        // 3.50 the row gets 58.50; for 3 at 19.90 without one it gets 59.70.
        v.insert(QStringLiteral("V_PROD"), total.arredondado(2).toDouble());
        return v;
    };
    // Puts the typed values in the form CalcularTotais takes. The origin says which discount form
    // the operator used: any positive value makes it a discount by value, otherwise the percentage
    // applies, also when both are zero.
    const auto entrada = [](double descPct, double descValor, double frete, double seguro, double despesas) {
        EntradaTotais e;
        e.DESCONTO = Decimal::fromDouble(descPct);
        e.DESCVALOR = Currency(descValor);
        e.origem = descValor > 0 ? OrigemDesconto::Valor : OrigemDesconto::Percentual;
        e.VALORFRETE = Currency(frete);
        e.VALORSEGURO = Currency(seguro);
        e.DESPESASACES = Currency(despesas);
        return e;
    };
    // An item under substitution (situation 010) at its own and its substitution rate.
    const auto st = [](double pIcms, double pSt, ColunasXsd extra) {
        // The parameter is a copy, so the case's columns are completed without touching the
        // caller's. These three columns overwrite any given in extra.
        extra.insert(QStringLiteral("SIT_TRIB"), QStringLiteral("010"));
        extra.insert(QStringLiteral("PERCENTICMS"), pIcms);
        extra.insert(QStringLiteral("PERCENTICMS_SUBST"), pSt);
        return extra;
    };
    // The values are uneven on purpose of splitting: the first case's items come to 59.70 + 90.00
    // + 33.33 = 183.03, over which a 5 percent discount, 12.00 of freight and 7.00 of expenses
    // leave fractions of a cent. The second comes to 161.00 and takes its discount by value; the
    // third, surcharge included, to 128.49.
    const CasoTotaisVenda casos[] = {
        {"substitution inside the state with and without margin, IPI, percent discount, freight, expenses",
         kCliente,
         kCidadeSP,
         "5.102",
         entrada(5, 0, 12, 0, 7),
         {item(1, 3, 19.9, "5.102",
               st(18, 18,
                  {{QStringLiteral("IVA"), 40.0},
                   {QStringLiteral("CST_IPI"), QStringLiteral("50")},
                   {QStringLiteral("PERCENTIPI"), 10.0}})),
          item(2, 2, 45, "5.102", st(12, 18, {{QStringLiteral("IVADESC"), 12.0}})),
          item(
              3, 1, 33.33, "5.102",
              {{QStringLiteral("SIT_TRIB"), QStringLiteral("000")}, {QStringLiteral("PERCENTICMS"), 18.0}})}},
        {"substitution to another state for resale, consumption and donation, insurance, discount by value",
         14,
         kCidadeMG,
         "6.108",
         entrada(0, 10, 8, 5, 0),
         {item(1, 4, 12.75, "6.108",
               st(12, 18,
                  {{QStringLiteral("TIPO_VENDA"), QStringLiteral("REVENDA")},
                   {QStringLiteral("IVA"), 35.0},
                   {QStringLiteral("CST_IPI"), QStringLiteral("50")},
                   {QStringLiteral("PERCENTIPI"), 5.0}})),
          item(2, 1, 80, "6.108", st(12, 18, {{QStringLiteral("TIPO_VENDA"), QStringLiteral("CONSUMO")}})),
          item(3, 2, 15, "6.108",
               st(0, 18,
                  {{QStringLiteral("TIPO_VENDA"), QStringLiteral("DOAÇÃO")},
                   {QStringLiteral("IVA"), 1.25}}))}},
        {"substitution by the fuel price factor, an item surcharge, expenses, a tax-free item",
         kCliente,
         kCidadeSP,
         "5.102",
         entrada(2, 0, 0, 0, 4),
         {item(1, 10, 6, "5.102", st(0, 25, {{QStringLiteral("ITEM_FATOR_PMPF"), 5.8}})),
          item(2, 2, 27.5, "5.102",
               {{QStringLiteral("SIT_TRIB"), QStringLiteral("000")},
                {QStringLiteral("PERCENTICMS"), 18.0},
                {QStringLiteral("V_ACRESCIMO"), 3.5}}),
          item(3, 1, 9.99, "5.102", {{QStringLiteral("SIT_TRIB"), QStringLiteral("040")}})}},
    };

    const QString xsd = talvex::test::schemaPath(QStringLiteral("nfe/PL_009_V4/nfe_v4.00.xsd"));
    int venda = 970;
    for (const CasoTotaisVenda& c : casos) {
        SCOPED_TRACE(c.nome);
        // CODCFOP 5 is the 6.108 row added by SetUp, and 1 is used for 5.102. DESCONTO is stored
        // only here, as the later UPDATE does not include it, and the expenses are already in the
        // row when the items are summed.
        inserirVenda(++venda, {{QStringLiteral("CODCLI"), c.cliente},
                               {QStringLiteral("CODCIDADE"), c.cidade},
                               {QStringLiteral("CODCFOP"), QString::fromLatin1(c.numCfop) == "6.108" ? 5 : 1},
                               {QStringLiteral("NUMCFOP"), QString::fromLatin1(c.numCfop)},
                               {QStringLiteral("IND_FINAL"), QStringLiteral("Não")},
                               {QStringLiteral("FRETECONTA"), QStringLiteral("1- EMITENTE")},
                               {QStringLiteral("DESCONTO"), c.entrada.DESCONTO.toDouble()},
                               {QStringLiteral("DESPESASACES"), c.entrada.DESPESASACES.toDouble()}});
        int n = 0;
        for (const ColunasXsd& i : c.itens) {
            ColunasXsd v = i;
            v.insert(QStringLiteral("CODVENDA"), venda);
            v.insert(QStringLiteral("N_ITEM"), ++n);
            inserir(QStringLiteral("ITEMVENDA"), v);
        }

        // The header as the sale screen writes it.
        const Decimal aliquota(talvex::sales::ObterAliquotaInterEstadual(c.cidade / 100000));
        // Sums the rows just inserted and applies the operator's values. The result is the
        // reference for the comparisons below, so both sides start from the same rows but reach
        // the amounts by different code.
        const talvex::sales::TotaisVenda h = talvex::sales::CalcularTotais(
            talvex::sales::SomarItensVenda(*modulo->d->ZConnectionDB, venda, aliquota), c.entrada);
        {
            // The header is written in a session of its own, closed at the end of this block,
            // before the filler reads the sale.
            auto s = modulo->outraSessao();
            QVariantMap p{{QStringLiteral("v"), venda}};
            QStringList sets;
            // Each name serves as the column and as the query parameter. A total that is missing
            // from this list would stay in the sale's row as it was inserted and not reach the
            // invoice.
            const std::pair<const char*, Currency> cabecalho[] = {{"VALORPIS", h.VALORPIS},
                                                                  {"VALORCOFINS", h.VALORCOFINS},
                                                                  {"VALORFRETE", h.VALORFRETE},
                                                                  {"VALORSEGURO", h.VALORSEGURO},
                                                                  {"DESPESASACES", h.DESPESASACES},
                                                                  {"VALORICMS_SUBST", h.VALORICMS_SUBST},
                                                                  {"BASEICMS_SUBST", h.BASEICMS_SUBST},
                                                                  {"VALORICMS", h.VALORICMS},
                                                                  {"BASEICMS", h.BASEICMS},
                                                                  {"IPI", h.IPI},
                                                                  {"SUBTOTAL", h.SUBTOTAL},
                                                                  {"DESCVALOR", h.DESCVALOR},
                                                                  {"TOTAL", h.TOTAL}};
            for (const auto& [col, val] : cabecalho) {
                // Both markers are replaced by the same name, so IPI gives "IPI" = :IPI. The value
                // itself travels as a bound parameter.
                sets << QStringLiteral(R"("%1" = :%1)").arg(QLatin1String(col));
                p.insert(QLatin1String(col), val.toDouble());
            }
            s->ExecSQL(QStringLiteral(R"(UPDATE "VENDAS" SET %1 WHERE "CODVENDA" = :v)")
                           .arg(sets.join(QStringLiteral(", "))),
                       p);
            // Without the commit the module's connection would not see these amounts and the
            // invoice would be filled from the header as first inserted.
            s->Commit();
        }
        // One instalment for the full total, so the payment closes with the invoice whatever the
        // case's rounding gives.
        inserirParcela(venda, 1, {{QStringLiteral("VALOR"), h.TOTAL.toDouble()}});

        NotaFiscal* notaFiscal = nullptr;
        // Passes the rate used for the header. With the default of "0" the substitution tax of a
        // sale to another state could be worked out differently here, and the comparison would no
        // longer be between equal inputs.
        ASSERT_NO_THROW(notaFiscal = &preencherPelosItens(venda, "3", aliquota.toString()));
        NotaFiscal& nota = *notaFiscal;
        TNFe& d = nota.NFe();
        ASSERT_EQ(d.Det.Count(), int(c.itens.size()));

        // A reference into the document, which stays valid because the list is not cleared before
        // the next case.
        const TICMSTot& t = d.Total.ICMSTot;
        EXPECT_EQ(t.vBC, h.BASEICMS);
        EXPECT_EQ(t.vICMS, h.VALORICMS);
        EXPECT_EQ(t.vBCST, h.BASEICMS_SUBST);
        EXPECT_EQ(t.vST, h.VALORICMS_SUBST);
        EXPECT_EQ(t.vFrete, h.VALORFRETE);
        EXPECT_EQ(t.vSeg, h.VALORSEGURO);
        EXPECT_EQ(t.vDesc, h.DESCVALOR);
        EXPECT_EQ(t.vIPI, h.IPI);
        EXPECT_EQ(t.vPIS, h.VALORPIS);
        EXPECT_EQ(t.vCOFINS, h.VALORCOFINS);
        EXPECT_EQ(t.vNF, h.TOTAL);
        // The closing rule of the invoice: products less discount, plus substitution tax, freight,
        // insurance, other expenses and IPI. vICMS, vPIS and vCOFINS are absent because they are
        // contained in the prices. It also ties down vProd and vOutro, which are not compared with
        // the header above.
        EXPECT_EQ(t.vNF, t.vProd - t.vDesc + t.vST + t.vFrete + t.vSeg + t.vOutro + t.vIPI);
        // Without this, a failure to compute the substitution could go unnoticed, with header,
        // totals and items all agreeing on zero.
        EXPECT_GT(t.vST, Currency());

        // Currency starts at zero, so the sums can be added to directly. They are kept apart from
        // t in order to be compared with it afterwards.
        Currency vProd, vFrete, vSeg, vDesc, vOutro, vBC, vICMS, vBCST, vST, vIPI, vPIS, vCOFINS;
        for (int i = 0; i < d.Det.Count(); ++i) {
            const TDetCollectionItem& it = *d.Det[i];
            vProd += it.Prod.vProd;
            vFrete += it.Prod.vFrete;
            vSeg += it.Prod.vSeg;
            vDesc += it.Prod.vDesc;
            vOutro += it.Prod.vOutro;
            vBC += it.Imposto.ICMS.vBC;
            vICMS += it.Imposto.ICMS.vICMS;
            vBCST += it.Imposto.ICMS.vBCST;
            vST += it.Imposto.ICMS.vICMSST;
            vIPI += it.Imposto.IPI.vIPI;
            vPIS += it.Imposto.PIS.vPIS;
            vCOFINS += it.Imposto.COFINS.vCOFINS;
            // The item's value must be exactly what its quantity and unit price give. A surcharge
            // folded into vProd without also changing the unit price would show up here. The
            // message counts from 1, like N_ITEM.
            EXPECT_EQ(it.Prod.vProd, Currency(it.Prod.qCom.toDouble() * it.Prod.vUnCom)) << "item " << i + 1;
        }
        // Amounts entered once for the sale, such as freight and discount, are divided among the
        // items, and the parts must add up to the cent. Rounding each share on its own without
        // placing the remainder would fail here.
        EXPECT_EQ(vProd, t.vProd);
        EXPECT_EQ(vFrete, t.vFrete);
        EXPECT_EQ(vSeg, t.vSeg);
        EXPECT_EQ(vDesc, t.vDesc);
        EXPECT_EQ(vOutro, t.vOutro);
        EXPECT_EQ(vBC, t.vBC);
        EXPECT_EQ(vICMS, t.vICMS);
        EXPECT_EQ(vBCST, t.vBCST);
        EXPECT_EQ(vST, t.vST);
        EXPECT_EQ(vIPI, t.vIPI);
        EXPECT_EQ(vPIS, t.vPIS);
        EXPECT_EQ(vCOFINS, t.vCOFINS);

        // Signed only after the amounts were compared. Those comparisons are EXPECTs, so the
        // schema check still runs when one of them fails and both results are reported.
        ASSERT_NO_THROW(nota.Assinar()) << nota.Alertas().toStdString();
        const QString xml = nota.XMLAssinado();
        TDFeSSLXmlSignLibXml2 validador;
        QString erro;
        EXPECT_TRUE(validador.Validar(xml, xsd, erro)) << erro.toStdString() << "\n" << xml.toStdString();
        EXPECT_NO_THROW(nota.Validar());
        // Closes the module's transaction before the next sale is inserted and summed, since
        // SomarItensVenda reads through this same connection.
        modulo->d->ZConnectionDB->Rollback();
    }
}

} // namespace
