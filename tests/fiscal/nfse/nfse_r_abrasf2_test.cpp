// The ABRASF 2.0x reader: an RPS written and read back over every described element, hand-made CompNfse
// documents for the rules of the issued note (competence, cancellation, substitution, derived values, lists,
// foreign addresses, escaped names, unknown codes) and a bad document that names its field.

#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_ini_campos.h"
#include "fiscal/nfse/nfse_provider_base.h"
#include "fiscal/nfse/nfse_r_abrasf2.h"
#include "fiscal/nfse/nfse_w_abrasf2.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "nota_abrasf_fixture.h"
#include "platform/base/convert_error.h"
#include "platform/xml/xml_document.h"
#include "qstring_print.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimeZone>

#include <functional>
#include <gtest/gtest.h>
#include <set>

using namespace RUVeNFSeXConversao;
using namespace talvex::nfse;

namespace leitor_abrasf2_teste {

using ProvedorLeitura = talvex::nfse::teste::ProvedorSemCliente;

// Fixture that gives each test one provider and a pair of helpers. ler and escrever build a fresh
// reader or writer per call, so what one call leaves for the next is in the note passed in, in the
// provider's settings and in erros.
class LeitorAbrasf2 : public ::testing::Test {
protected:
    // The factory lambda stores the provider in prov while handing it to the facade, which is how
    // the tests reach settings that belong to the provider. SetProvider has to succeed before prov
    // is dereferenced, so it is an ASSERT: a failure leaves SetUp there instead of going on with
    // an empty pointer.
    void SetUp() override {
        nfse = std::make_unique<TRUVeNFSeX>(
            [this](TRUVeNFSeX& c) { return prov = TRUVeNFSeXProvider::Criar<ProvedorLeitura>(c); });
        // Output goes to the temporary directory, which Qt removes when the fixture is destroyed,
        // so a run leaves nothing behind in the working directory.
        nfse->Configuracoes().Arquivos().SetPathSalvar(dir.path());
        ASSERT_TRUE(nfse->SetProvider());
        prov->GetConfigMsgDados().XmlRps.xmlns = QStringLiteral("http://www.abrasf.org.br/nfse.xsd");
        prov->GetConfigGeral().Identificador = QStringLiteral("Id");
        // This marker differs from the ';' that escrever gives the writer. Keeping the two apart
        // shows which setting a line break went through on its way out and back.
        prov->GetConfigGeral().QuebradeLinha = QStringLiteral("|");
    }
    // Returns void because ASSERT_TRUE needs that. A failed ASSERT leaves just this helper, so the
    // calling test goes on with whatever the note holds. An exception from LerXml passes through,
    // and erros then keeps its former content.
    void ler(const QString& xml, TNFSe& n) {
        TNFSeR_ABRASFv2 r(*prov);
        // The reader fills the caller's note through this pointer; the note outlives the reader,
        // which ends with this call.
        r.NFSe = &n;
        r.Arquivo = xml.toUtf8();
        ASSERT_TRUE(r.LerXml());
        // Copied into the fixture because the reader that holds the messages is gone once the
        // helper returns.
        erros = r.Erros();
    }
    // Writes the note as version 2.04 XML. The callback runs after the defaults are set and before
    // GerarXml, so a test can override the version, the line break marker or the occurrence
    // counters for its own writing.
    QString escrever(TNFSe& n, const std::function<void(TNFSeW_ABRASFv2&)>& ajustar) {
        TNFSeW_ABRASFv2 w(*prov);
        w.NFSe = &n;
        w.VersaoNFSe = TVersaoNFSe::ve204;
        w.Opcoes().QuebraLinha = QStringLiteral(";");
        ajustar(w);
        w.GerarXml();
        return QString::fromUtf8(w.Document().Xml());
    }
    QTemporaryDir dir;
    std::unique_ptr<TRUVeNFSeX> nfse;
    std::shared_ptr<ProvedorLeitura> prov;
    QStringList erros;
};

// Leaf elements of a document as "path=value", for comparing two writings.
std::set<QString> folhas(const QString& xml) {
    TRUVeXmlDocument d;
    d.LoadFromXml(xml);
    // Being a set, the result ignores element order and folds repeated leaves with the same path
    // and text into one. Attributes are not collected, so two documents that differ only there
    // compare equal.
    std::set<QString> r;
    // A std::function rather than auto, because the lambda calls itself by name. It captures r and
    // itself by reference, which holds as long as it is used inside this function.
    std::function<void(const TRUVeXmlNode*, const QString&)> andar = [&](const TRUVeXmlNode* n,
                                                                         const QString& p) {
        // The root is walked with an empty path, so a document <A><B>1</B></A> gives "/A/B=1". The
        // local name is used, which keeps namespace prefixes out of the comparison.
        const QString aqui = p + QLatin1Char('/') + n->LocalName();
        bool temFilho = false;
        for (int i = 0; i < n->Childrens().Count(); ++i) {
            const TRUVeXmlNode* c = n->Childrens()[i];
            // Text nodes do not make a node a parent. An element holding nothing but text is
            // therefore a leaf, and an empty one is recorded as "path=" with nothing after the
            // sign.
            if (c->NodeType() == TRUVeXmlNodeType::ntElement) {
                temFilho = true;
                andar(c, aqui);
            }
        }
        if (!temFilho)
            r.insert(aqui + QLatin1Char('=') + n->Content());
    };
    andar(d.Root(), QString());
    return r;
}

// Writes a full note, reads it into an empty one and writes that again with the same settings. A
// field the reader drops or alters shows up as a difference between the two writings, so a new
// element needs a value here to be covered.
TEST_F(LeitorAbrasf2, EveryDescribedElementComesBackButTheKnownExceptions) {
    TNFSe n;
    n.IdentificacaoRps = {QStringLiteral("15"), QStringLiteral("A"), TTipoRPS::trRPS};
    n.RpsSubstituido = {QStringLiteral("14"), QStringLiteral("A"), TTipoRPS::trRPS};
    n.DataEmissao = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
    n.Competencia = QDateTime(QDate(2024, 3, 1), QTime(0, 0));
    n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retEstimativa;
    n.NaturezaOperacao = TnfseNaturezaOperacao::no2;
    n.OptanteSimplesNacional = TnfseSimNao::snSim;
    // The ';' here and in Discriminacao is the marker escrever sets as QuebraLinha, so both texts
    // carry a line break through the round trip.
    n.OutrasInformacoes = QStringLiteral("outras;linhas");
    n.InformacoesComplementares = QStringLiteral("compl");
    n.DataPagamento = QDateTime(QDate(2024, 3, 10), QTime(0, 0));
    TDadosServico& s = n.Servico;
    TValores& v = s.Valores;
    v.ValorServicos = 100;
    v.ValorDeducoes = 1;
    v.ValorPis = 0.65;
    v.ValorCofins = 3;
    v.ValorInss = 2;
    v.ValorIr = 1.5;
    v.ValorCsll = 1;
    v.ValorCpp = 0.5;
    v.AliquotaPis = 0.65;
    v.AliquotaCofins = 3;
    v.AliquotaInss = 2;
    v.AliquotaIr = 1.5;
    v.AliquotaCsll = 1;
    v.AliquotaCpp = 0.5;
    v.RetidoPis = v.RetidoCofins = v.RetidoInss = v.RetidoIr = v.RetidoCsll = v.RetidoCpp =
        TnfseSimNao::snNao;
    v.OutrasRetencoes = 0.25;
    v.ValorTotalTributos = 9.9;
    v.ValorIss = 5;
    v.ValorTaxaTurismo = 2;
    v.Aliquota = 5;
    v.DescontoIncondicionado = 0.1;
    v.DescontoCondicionado = 0.2;
    v.IssRetido = TnfseSituacaoTributaria::stNormal;
    s.ResponsavelRetencao = TnfseResponsavelRetencao::rtPrestador;
    s.ItemListaServico = QStringLiteral("14.01");
    s.CodigoCnae = QStringLiteral("452000");
    s.CodigoTributacaoMunicipio = QStringLiteral("0101");
    s.CodigoServicoNacional = QStringLiteral("140101");
    s.CodigoNBS = QStringLiteral("101011000");
    s.Discriminacao = QStringLiteral("Conserto;de motor");
    s.CodigoMunicipio = QStringLiteral("3550308");
    s.CodigoPais = 1058;
    s.ExigibilidadeISS = TnfseExigibilidadeISS::exiExigivel;
    s.MunicipioIncidencia = 3550308;
    s.NumeroProcesso = QStringLiteral("P1");
    n.Prestador.IdentificacaoPrestador.CpfCnpj = QStringLiteral("12345678000195");
    n.Prestador.IdentificacaoPrestador.InscricaoMunicipal = QStringLiteral("123");
    TDadosTomador& t = n.Tomador;
    t.IdentificacaoTomador.CpfCnpj = QStringLiteral("12345678909");
    t.IdentificacaoTomador.InscricaoMunicipal = QStringLiteral("77");
    t.IdentificacaoTomador.InscricaoEstadual = QStringLiteral("IE1");
    t.IdentificacaoTomador.Nif = QStringLiteral("N1");
    // The ampersand makes the name depend on escaping when written and unescaping when read; the
    // plain text is checked at the end.
    t.RazaoSocial = QStringLiteral("Ana & Cia");
    t.Endereco.Endereco = QStringLiteral("Rua A");
    t.Endereco.Numero = QStringLiteral("10");
    t.Endereco.Complemento = QStringLiteral("sala 2");
    t.Endereco.Bairro = QStringLiteral("Centro");
    t.Endereco.CodigoMunicipio = QStringLiteral("3550308");
    t.Endereco.UF = QStringLiteral("EX");
    t.Endereco.CEP = QStringLiteral("01001000");
    t.Contato.Telefone = QStringLiteral("1133334444");
    t.Contato.Email = QStringLiteral("ana@exemplo.com.br");
    n.Intermediario.Identificacao.CpfCnpj = QStringLiteral("98765432000110");
    n.Intermediario.Identificacao.InscricaoMunicipal = QStringLiteral("55");
    n.Intermediario.RazaoSocial = QStringLiteral("Interm");
    n.Intermediario.CodigoMunicipio = QStringLiteral("3304557");
    n.ConstrucaoCivil.CodigoObra = QStringLiteral("OB1");
    n.ConstrucaoCivil.Art = QStringLiteral("ART1");

    // Every element the layout describes, written when it has a value.
    const auto tudo = [](TNFSeW_ABRASFv2& w) {
        TOcorrenciasABRASFv2& o = w;
        for (int* p = &o.NrOcorrIssRetido; p <= &o.NrOcorrInfAdicional; ++p)
            if (*p < 0)
                *p = 0;
        // These come after the loop on purpose: the loop lifts negative counters to 0, and -1 puts
        // these alternatives back below zero whatever it did to them. Moved above the loop, those
        // within its range would be switched on again.
        w.NrOcorrDiscriminacao_2 = w.NrOcorrCodigoMunic_2 = w.NrOcorrCodTribMun_2 = -1;
        w.NrOcorrOutrasInformacoes_2 = -1;
        w.NrOcorrCepTomador_2 = -1;
        w.NrOcorrInscEstTomador_2 = -1;
        w.NrOcorrLogradouro = -1;
    };
    // The first writing comes from the filled note and the second from what was read, both under
    // the same callback, so the writer's settings cannot explain a difference between them.
    const QString primeiro = escrever(n, tudo);
    TNFSe lida;
    ler(primeiro, lida);
    const QString segundo = escrever(lida, tudo);

    // What the reader does not take back by design.
    // Free texts: the city's break becomes CR LF in the note, and the writer's own marker when written
    // again (the note is checked below).
    static const QStringList naoLidos = {"/Id=",
                                         "/BaseCalculoCRS=",
                                         "/IrrfIndenizacao=",
                                         "/QuantDiarias=",
                                         "/InfAdicional=",
                                         "Carga",
                                         "/TipoNota=",
                                         "/SiglaUF=",
                                         "/IdCidade=",
                                         "/EspecieDocumento=",
                                         "/SerieTalonario=",
                                         "/FormaPagamento=",
                                         "/NumeroParcelas=",
                                         "/Producao=",
                                         "/Token=",
                                         "/Senha=",
                                         "/FraseSecreta=",
                                         "/TipoLogradouro=",
                                         "/Ddd=",
                                         "/TipoTelefone=",
                                         "/AtualizaTomador=",
                                         "/TomadorExterior=",
                                         "/Discriminacao=",
                                         "/OutrasInformacoes="};
    // Matching is by substring over path and value. An entry such as "/Id=" is held by its slash
    // and equals sign to an element with exactly that name, while "Carga" has neither and excuses
    // a leaf with that word anywhere in it.
    const auto conhecido = [](const QString& f) {
        for (const QString& k : naoLidos)
            if (f.contains(k))
                return true;
        return false;
    };
    // The sets are compared in both directions. If a value came back altered, say Aliquota 5 as 6,
    // the leaf ending in "=5" would be listed as lost and the one ending in "=6" as changed; an
    // element that vanished appears in the first list alone.
    const std::set<QString> a = folhas(primeiro), b = folhas(segundo);
    QStringList perdidos, mudados;
    for (const QString& f : a)
        if (!b.count(f) && !conhecido(f))
            perdidos << f;
    for (const QString& f : b)
        if (!a.count(f) && !conhecido(f))
            mudados << f;
    // The joined list goes into the failure message, so one run shows all the affected paths
    // instead of stopping at the first.
    EXPECT_TRUE(perdidos.isEmpty()) << perdidos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(mudados.isEmpty()) << mudados.join(QLatin1Char('\n')).toStdString();
    // The writer's tax total is read back under its own name.
    EXPECT_DOUBLE_EQ(lida.Servico.Valores.ValorTotalTributos, 9.9);
    // The two free texts are exempt from the leaf comparison, so these direct checks are what
    // covers them.
    EXPECT_EQ(lida.Servico.Discriminacao, "Conserto\r\nde motor");
    EXPECT_EQ(lida.OutrasInformacoes, "outras\r\nlinhas");
    EXPECT_EQ(lida.Tomador.RazaoSocial, "Ana & Cia");
}

// Builds an issued note around three insertion points: infNfse goes among the note's own elements,
// declaracao inside the service declaration after its Competencia, and depois after Nfse, where
// cancellation and substitution blocks belong. Empty strings leave a plain valid note.
QString compNfse(const QString& infNfse, const QString& declaracao, const QString& depois = QString()) {
    // Tests replace pieces of this text literally, so a change in spelling here must be carried to
    // them. DataEmissao appears twice: the note's own has time and offset, the RPS's is a bare
    // date, and that difference lets a replacement hit just the first.
    return QStringLiteral("<CompNfse xmlns=\"http://www.abrasf.org.br/nfse.xsd\"><Nfse><InfNfse Id=\"n1\">"
                          "<Numero>900</Numero><CodigoVerificacao>AB12</CodigoVerificacao>"
                          "<DataEmissao>2024-03-05T10:20:30-03:00</DataEmissao>") +
           infNfse +
           QStringLiteral("<DeclaracaoPrestacaoServico><InfDeclaracaoPrestacaoServico>"
                          "<Rps><IdentificacaoRps><Numero>15</Numero><Serie>A</Serie><Tipo>1</Tipo>"
                          "</IdentificacaoRps><DataEmissao>2024-03-05</DataEmissao><Status>1</Status></Rps>"
                          "<Competencia>2024-02-01</Competencia>") +
           declaracao +
           QStringLiteral("<OptanteSimplesNacional>2</OptanteSimplesNacional><IncentivoFiscal>2"
                          "</IncentivoFiscal></InfDeclaracaoPrestacaoServico></DeclaracaoPrestacaoServico>"
                          "</InfNfse></Nfse>") +
           depois + QStringLiteral("</CompNfse>");
}

// The default service block. It has PIS 0.65 and COFINS 3.00 but no ISS amount, net value or total
// of federal withholdings, so those can be added by a case or checked as values the reader
// derives.
const QString kServico = QStringLiteral(
    "<Servico><Valores><ValorServicos>100.00</ValorServicos><ValorPis>0.65</ValorPis><ValorCofins>3.00"
    "</ValorCofins></Valores><IssRetido>2</IssRetido><ItemListaServico>14.01</ItemListaServico>"
    "<Discriminacao>x</Discriminacao><CodigoMunicipio>3550308</CodigoMunicipio>"
    "<ExigibilidadeISS>1</ExigibilidadeISS></Servico>");

// Table of documents, each with its own check. A new rule of the issued note is tested by adding a
// name, an XML and a lambda; the loop at the end does the reading.
TEST_F(LeitorAbrasf2, IssuedNotes) {
    struct Caso {
        const char* nome;
        QString xml;
        std::function<void(const TNFSe&)> conferir;
    };
    // The block has no date directly under NfseCancelamento or Confirmacao. The one moment it
    // gives is DataHora inside InfConfirmacaoCancelamento, and that is where the reader has to
    // find it.
    const QString cancelamento = QStringLiteral(
        "<NfseCancelamento><Confirmacao Id=\"c1\"><Pedido><InfPedidoCancelamento><IdentificacaoNfse>"
        "<Numero>900</Numero><CpfCnpj><Cnpj>12345678000195</Cnpj></CpfCnpj><CodigoMunicipio>3550308"
        "</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>1</CodigoCancelamento>"
        "</InfPedidoCancelamento></Pedido><InfConfirmacaoCancelamento><Sucesso>true</Sucesso>"
        "<DataHora>2024-03-06T09:00:00-03:00</DataHora></InfConfirmacaoCancelamento></Confirmacao>"
        "</NfseCancelamento>");
    const Caso casos[] = {
        {"competencia da NFS-e vence",
         compNfse(QStringLiteral("<Competencia>2024-03-01</Competencia>"), kServico),
         [](const TNFSe& n) { EXPECT_EQ(n.Competencia.date(), QDate(2024, 3, 1)); }},
        {"sem competencia propria fica a da declaracao", compNfse(QString(), kServico),
         [](const TNFSe& n) {
             // With no Competencia in the note itself, the declaration's 2024-02-01 is used. In
             // the case above both exist and the note's 2024-03-01 wins, whichever comes last in
             // the document.
             EXPECT_EQ(n.Competencia.date(), QDate(2024, 2, 1));
             EXPECT_EQ(n.Numero, "900");
             // The text ends in -03:00, and the offset is kept with the value as -10800 seconds
             // instead of being turned into the machine's zone.
             EXPECT_EQ(n.DataEmissao.offsetFromUtc(), -3 * 3600);
             EXPECT_EQ(n.IdentificacaoRps.Numero, "15");
             // The document has no element for the key; it is taken from the Id attribute of
             // InfNfse.
             EXPECT_EQ(n.ChaveAcesso, "n1");
         }},
        {"cancelamento datado so dentro da confirmacao", compNfse(QString(), kServico, cancelamento),
         [](const TNFSe& n) {
             // No status element says the note is cancelled. The presence of the confirmed
             // cancellation block sets the situation.
             EXPECT_EQ(n.SituacaoNfse, TStatusNFSe::snCancelado);
             EXPECT_EQ(n.NfseCancelamento.DataHora.date(), QDate(2024, 3, 6));
             EXPECT_TRUE(n.NfseCancelamento.Sucesso);
             EXPECT_EQ(n.NfseCancelamento.ID, "c1");
             EXPECT_EQ(n.NfseCancelamento.Pedido.IdentificacaoNfse.Cnpj, "12345678000195");
             EXPECT_EQ(n.NfseCancelamento.Pedido.CodigoCancelamento, "1");
         }},
        {"cancelamento e substituicao",
         compNfse(QString(), kServico,
                  cancelamento +
                      QStringLiteral("<NfseSubstituicao><SubstituicaoNfse><NfseSubstituidora>901"
                                     "</NfseSubstituidora></SubstituicaoNfse></NfseSubstituicao>")),
         [](const TNFSe& n) {
             // Both blocks are present here, and substitution takes precedence over cancellation
             // in the final situation. Handling them in a way that lets the cancellation have the
             // last word would break this case.
             EXPECT_EQ(n.SituacaoNfse, TStatusNFSe::snSubstituido);
             EXPECT_EQ(n.NfseSubstituidora, "901");
         }},
        {"valores derivados", compNfse(QString(), kServico),
         [](const TNFSe& n) {
             const TValores& v = n.Servico.Valores;
             // Worked from the default block: 0.65 of PIS plus 3.00 of COFINS makes 3.65 withheld,
             // 100.00 less 3.65 leaves 96.35 net, and the total of the note stays at the full
             // 100.00. The tolerance allows for binary rounding of those decimals.
             EXPECT_NEAR(v.RetencoesFederais, 3.65, 1e-9);
             EXPECT_NEAR(v.ValorLiquidoNfse, 96.35, 1e-9);
             EXPECT_NEAR(v.ValorTotalNotaFiscal, 100.00, 1e-9);
         }},
        {"liquido menor do XML fica",
         compNfse(QStringLiteral("<ValoresNfse><BaseCalculo>100.00</BaseCalculo><ValorLiquidoNfse>90.00"
                                 "</ValorLiquidoNfse></ValoresNfse>"),
                  kServico),
         [](const TNFSe& n) {
             // The derived net value would be 96.35, but the document states 90.00, which is
             // lower, and the stated one is kept.
             EXPECT_NEAR(n.Servico.Valores.ValorLiquidoNfse, 90.00, 1e-9);
             EXPECT_NEAR(n.Servico.Valores.ValorServicos, 100.00, 1e-9);
         }},
        {"ISS retido vai para ValorIssRetido",
         compNfse(QString(), QString(kServico)
                                 .replace(QStringLiteral("<IssRetido>2"), QStringLiteral("<IssRetido>1"))
                                 .replace(QStringLiteral("</ValorCofins>"),
                                          QStringLiteral("</ValorCofins><ValorIss>5.00</ValorIss>"))),
         [](const TNFSe& n) {
             // The same ValorIss element lands in one of two fields depending on IssRetido. With
             // code 1 the 5.00 goes to ValorIssRetido and ValorIss ends at 0, so the amount is not
             // counted in both places.
             EXPECT_EQ(n.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
             EXPECT_NEAR(n.Servico.Valores.ValorIssRetido, 5.0, 1e-9);
             EXPECT_EQ(n.Servico.Valores.ValorIss, 0);
         }},
        {"dois itens de ListaServicos",
         compNfse(QString(),
                  QStringLiteral("<ListaServicos><Servico><Valores><ValorServicos>10.00</ValorServicos>"
                                 "</Valores><ItemListaServico>1401</ItemListaServico><Discriminacao>a"
                                 "</Discriminacao><CodigoMunicipio>1</CodigoMunicipio></Servico>"
                                 "<Servico><Valores><ValorServicos>20.00</ValorServicos></Valores>"
                                 "<ItemListaServico>1402</ItemListaServico><Discriminacao>b"
                                 "</Discriminacao><CodigoMunicipio>2</CodigoMunicipio></Servico>"
                                 "</ListaServicos>")),
         [](const TNFSe& n) {
             // An ASSERT, because the lines below index items 0 and 1. It leaves just this lambda,
             // and the loop goes on to the next case.
             ASSERT_EQ(n.Servico.ItemServico.Count(), 2);
             // Neither item states a quantity or a total. The quantity becomes 1, and each total
             // equals its ValorServicos: 10 and 20.
             EXPECT_EQ(n.Servico.ItemServico[0]->Quantidade, 1);
             EXPECT_EQ(n.Servico.ItemServico[0]->ValorTotal, 10);
             EXPECT_EQ(n.Servico.ItemServico[1]->ValorTotal, 20);
             EXPECT_EQ(n.Servico.ItemServico[1]->Descricao, "b");
             // The note has a single municipality while each item brings its own; the value left
             // is that of the second item, not the first.
             EXPECT_EQ(n.Servico.CodigoMunicipio, "2");
         }},
        {"tcDadosServico, sem natureza nem responsavel",
         compNfse(QString(), QStringLiteral("<Servico><tcDadosServico><Valores><ValorServicos>7.00"
                                            "</ValorServicos></Valores><Discriminacao>d</Discriminacao>"
                                            "</tcDadosServico></Servico>")),
         [](const TNFSe& n) {
             // Here the service data sits one level deeper, inside tcDadosServico, and has to be
             // found there as if it were directly under Servico.
             EXPECT_EQ(n.Servico.Valores.ValorServicos, 7);
             EXPECT_EQ(n.Servico.Discriminacao, "d");
             // A missing element must give the "none" value. Falling back to the first code of the
             // table would state an operation nature the document never declared.
             EXPECT_EQ(n.NaturezaOperacao, TnfseNaturezaOperacao::noNenhum);
             EXPECT_EQ(n.Servico.ResponsavelRetencao, TnfseResponsavelRetencao::rtNenhum);
         }},
        {"nomes com & e &amp;",
         compNfse(
             QStringLiteral("<PrestadorServico><RazaoSocial>A &amp;amp; B</RazaoSocial></PrestadorServico>"
                            "<LinkNota>http://x/?a=1&amp;amp;b=2</LinkNota>"),
             kServico + QStringLiteral("<TomadorServico><RazaoSocial>C &amp; D</RazaoSocial>"
                                       "</TomadorServico>")),
         [](const TNFSe& n) {
             // This name is escaped twice. The XML parser turns &amp;amp; into &amp;, and the
             // reader undoes the second level. The customer's name below is escaped once and must
             // come out the same way, so the extra step cannot harm correctly written names.
             EXPECT_EQ(n.Prestador.RazaoSocial, "A & B");
             EXPECT_EQ(n.Tomador.RazaoSocial, "C & D");
             EXPECT_EQ(n.Link, "http://x/?a=1&b=2");
         }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nome);
        // A new note per case, so a field set by one document cannot make the next one pass.
        TNFSe n;
        ler(k.xml, n);
        k.conferir(n);
    }
}

// The three documents differ just in the country code. Codes 0 and 1058 keep the SP given in
// Endereco, while 105 replaces it with EX. The foreign address line is taken in all three.
TEST_F(LeitorAbrasf2, ForeignAddressSetsTheStateOnlyOutsideBrazil) {
    for (const auto& [pais, uf] :
         std::vector<std::pair<int, const char*>>{{0, "SP"}, {1058, "SP"}, {105, "EX"}}) {
        SCOPED_TRACE(pais);
        TNFSe n;
        ler(compNfse(QString(),
                     kServico + QStringLiteral("<TomadorServico><RazaoSocial>T</RazaoSocial><Endereco>"
                                               "<Uf>SP</Uf></Endereco><EnderecoExterior><CodigoPais>%1"
                                               "</CodigoPais><EnderecoCompletoExterior>Av 1"
                                               "</EnderecoCompletoExterior></EnderecoExterior>"
                                               "</TomadorServico>")
                                    .arg(pais)),
            n);
        EXPECT_EQ(n.Tomador.Endereco.UF, QString::fromLatin1(uf));
        EXPECT_EQ(n.Tomador.Endereco.Endereco, "Av 1");
    }
}

// Covers two failures of the reading itself: a number that cannot be converted, whose message must
// name the element, and a reader that was given no document at all.
TEST_F(LeitorAbrasf2, ABadNumberNamesItsFieldAndAnEmptyTextIsRefused) {
    TNFSe n;
    QString ruim = compNfse(QString(), kServico);
    // The text 100.00 occurs once in this document, in ValorServicos, so the replacement spoils
    // that field and nothing else.
    ruim.replace(QStringLiteral("100.00"), QStringLiteral("cem"));
    try {
        ler(ruim, n);
        FAIL() << "a text that is no number was read";
    } catch (const std::exception& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("ValorServicos"))) << e.what();
    }
    // Arquivo is left unset here. LerXml has to throw in that case, not return false or leave an
    // empty note that looks read.
    TNFSeR_ABRASFv2 r(*prov);
    r.NFSe = &n;
    EXPECT_THROW(r.LerXml(), std::exception);
}

TEST_F(LeitorAbrasf2, TheFederalTaxSectionOfTheIniGivesOnlyItsCst) {
    using CST = decltype(TtribFed::CST);
    TNFSeR_ABRASFv2 r(*prov);
    TNFSe n;
    r.NFSe = &n;
    // Starts from a code that is neither the 01 of the INI texts nor a value left by default,
    // which makes "left untouched" distinguishable from "reset" and from "read".
    n.Servico.Valores.tribFed.CST = CST::cst50;
    // The CST key is there but under another section. Without tribFederal the reader must leave
    // the note's code alone.
    ini::IniLido semSecao(QStringLiteral("[Servico]\nCST=01\n"));
    r.LerIniTribFederal(semSecao);
    EXPECT_EQ(n.Servico.Valores.tribFed.CST, CST::cst50);

    // vPis is given with a valid amount and still must not reach the note: from this section the
    // reader takes CST alone.
    ini::IniLido comSecao(QStringLiteral("[tribFederal]\nCST=01\nvPis=3,50\n"));
    r.LerIniTribFederal(comSecao);
    EXPECT_EQ(n.Servico.Valores.tribFed.CST, CST::cst01);
    EXPECT_EQ(n.Servico.Valores.tribFed.vPis, 0.0);
}

// Each bad or empty text of a municipal note is refused naming its element and the text, and the note read
// into is left as it was: no zero, no date of nothing, no first code of a table.
TEST_F(LeitorAbrasf2, BadOrEmptyTextsAreRefusedNamingElementAndText) {
    // Each case swaps the fragment de for para in a good document. elemento and texto are what the
    // refusal has to mention, and an empty text is expected as a pair of quotes so that the
    // message still shows what was read.
    struct Caso {
        const char* elemento;
        QString de, para, texto;
    } casos[] = {
        {"ValorServicos", "<ValorServicos>100.00</ValorServicos>", "<ValorServicos></ValorServicos>", "''"},
        {"ValorServicos", "<ValorServicos>100.00</ValorServicos>", "<ValorServicos>cem</ValorServicos>",
         "cem"},
        {"ValorPis", "<ValorPis>0.65</ValorPis>", "<ValorPis>0.6.5</ValorPis>", "0.6.5"},
        {"DataEmissao", "<DataEmissao>2024-03-05T10:20:30-03:00</DataEmissao>",
         "<DataEmissao>ontem</DataEmissao>", "ontem"},
        {"DataEmissao", "<DataEmissao>2024-03-05T10:20:30-03:00</DataEmissao>", "<DataEmissao/>", "''"},
        {"Competencia", "<Competencia>2024-02-01</Competencia>", "<Competencia>2024-13-01</Competencia>",
         "2024-13-01"},
        {"IssRetido", "<IssRetido>2</IssRetido>", "<IssRetido>7</IssRetido>", "'7'"},
        {"Tipo", "<Tipo>1</Tipo>", "<Tipo>X</Tipo>", "'X'"},
        {"Status", "<Status>1</Status>", "<Status>9</Status>", "'9'"},
        {"CodigoPais", "<ExigibilidadeISS>", "<CodigoPais>BR</CodigoPais><ExigibilidadeISS>", "BR"},
    };
    const QString bom = compNfse(QString(), kServico);
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.para.toStdString());
        // Guards the table against changes in compNfse or kServico. If the fragment were no longer
        // there, replace would do nothing and the case would run on the good document.
        ASSERT_TRUE(bom.contains(k.de));
        // QString(bom) makes a copy, since replace edits in place and the next cases need the good
        // text. CodigoPais, absent from the default service, is put in by replacing the start tag
        // that follows it.
        talvex::nfse::teste::conferirRecusa<TNFSeR_ABRASFv2>(*prov, QString(bom).replace(k.de, k.para),
                                                             k.elemento, k.texto);
    }
    // The same document as it came reads.
    TNFSe n;
    ler(bom, n);
    EXPECT_EQ(n.Numero, "900");
    // A descriptive code the table does not know (or left empty) never loses the issued note: an alert
    // names it.
    const Caso codigos[] = {
        {"ExigibilidadeISS", "<ExigibilidadeISS>1</ExigibilidadeISS>",
         "<ExigibilidadeISS>9</ExigibilidadeISS>", "'9'"},
        {"OptanteSimplesNacional", "<OptanteSimplesNacional>2</OptanteSimplesNacional>",
         "<OptanteSimplesNacional>N</OptanteSimplesNacional>", "'N'"},
        {"OptanteSimplesNacional", "<OptanteSimplesNacional>2</OptanteSimplesNacional>",
         "<OptanteSimplesNacional></OptanteSimplesNacional>", "''"},
    };
    // The split matters when a code is added to the reader: IssRetido 7 above refuses the whole
    // note, while an unknown ExigibilidadeISS or OptanteSimplesNacional gives an alert and the
    // note is still read.
    for (const Caso& k : codigos) {
        SCOPED_TRACE(k.para.toStdString());
        ASSERT_TRUE(bom.contains(k.de));
        talvex::nfse::teste::conferirAlerta<TNFSeR_ABRASFv2>(*prov, QString(bom).replace(k.de, k.para),
                                                             k.elemento, k.texto, QStringLiteral("900"));
    }
}

// A date-time without offset is the clock of the city's zone (from the city table, else the state of its
// code), whatever the machine's zone; one with an offset keeps it. The suite runs under three zones.
TEST_F(LeitorAbrasf2, InstantsWithoutOffsetAreTheCitysClock) {
    // utc fixes the instant and offset the zone it is held in. Both are needed, since the same
    // instant could be kept under another offset. For 1302603, 10:20:30 at -04:00 is 14:20:30 UTC;
    // given an explicit -02:00, the city no longer counts and it is 12:20:30. City 0 falls back to
    // -03:00.
    struct Caso {
        int cidade;
        QString emissao;
        QDateTime utc;
        int offset;
    } casos[] = {
        {3550308, "2024-03-05T10:20:30", QDateTime(QDate(2024, 3, 5), QTime(13, 20, 30), Qt::UTC), -3 * 3600},
        {1302603, "2024-03-05T10:20:30", QDateTime(QDate(2024, 3, 5), QTime(14, 20, 30), Qt::UTC), -4 * 3600},
        {1200401, "2024-03-05T10:20:30", QDateTime(QDate(2024, 3, 5), QTime(15, 20, 30), Qt::UTC), -5 * 3600},
        {1302603, "2024-03-05T10:20:30-02:00", QDateTime(QDate(2024, 3, 5), QTime(12, 20, 30), Qt::UTC),
         -2 * 3600},
        {0, "2024-03-05T10:20:30", QDateTime(QDate(2024, 3, 5), QTime(13, 20, 30), Qt::UTC), -3 * 3600},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.cidade);
        SCOPED_TRACE(k.emissao.toStdString());
        TNFSe n;
        // Built here instead of through ler because CodMunicipio has to be set before LerXml,
        // which needs it to place a time without offset.
        TNFSeR_ABRASFv2 r(*prov);
        r.NFSe = &n;
        r.CodMunicipio = k.cidade;
        r.Arquivo = compNfse(QString(), kServico)
                        .replace(QStringLiteral("2024-03-05T10:20:30-03:00"), k.emissao)
                        .toUtf8();
        ASSERT_TRUE(r.LerXml());
        EXPECT_EQ(n.DataEmissao.toUTC(), k.utc);
        EXPECT_EQ(n.DataEmissao.offsetFromUtc(), k.offset);
        // Written again, the same clock text.
        EXPECT_EQ(n.DataEmissao.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")), k.emissao.left(19));
    }
    // The city table's state stands for its code's.
    TabelaCidades t;
    // The table gives this city the state AM, against the state its code points to, so the two
    // sources disagree and the result shows which one won. With no table, the next check falls
    // back to the code and gets the Sao Paulo zone.
    t.Carregar(QStringLiteral("[3550308]\nNome=Sao Paulo\nUF=AM\n"));
    EXPECT_EQ(FusoDaCidade(&t, 3550308), QTimeZone("America/Manaus"));
    EXPECT_EQ(FusoDaCidade(nullptr, 3550308), QTimeZone("America/Sao_Paulo"));
}

// The instants of the ABRASF readings: the ISO forms read straight from the element's bytes give what the
// general text reading gives, in the city's zone or without one, and every other text goes that reading's
// way, refused with its message when it must be.
namespace la = talvex::nfse::leitura_abrasf;

// The name here must stay the same as the one esperado passes to instanteDe: the refusal messages
// quote it and are compared as whole strings.
constexpr talvex::dfe::Campo kData{"#1", "DataEmissao", TRUVeTipoCampo::tcDatHor, 19, 19, 1, 1, "Data"};

// What the general reading gives for the text, or the message it raises.
QString esperado(const QString& texto, const QTimeZone& zona) {
    try {
        // Trimming happens on this side alone. The byte reading receives the padded text as it is,
        // so the entry with spaces agrees only if that reading skips them itself.
        const QString t = texto.trimmed();
        // An invalid zone stands for "no city zone" and selects the overload without one;
        // la::instante gets the same invalid zone as an argument.
        const QDateTime r = zona.isValid() ? talvex::dfe::instanteDe(t, QStringLiteral("DataEmissao"), zona)
                                           : talvex::dfe::instanteDe(t, QStringLiteral("DataEmissao"));
        // The time specification and zone id are part of the result, because two date-times can
        // show the same clock text and still be different kinds of instant. An invalid date
        // becomes "nulo", which keeps it apart from an error.
        return r.isValid() ? r.toString(Qt::ISODateWithMs) + QLatin1Char('|') +
                                 QString::number(r.timeSpec()) + QLatin1Char('|') + r.timeZone().id()
                           : QStringLiteral("nulo");
    } catch (const EConvertError& e) {
        // The message is returned as text so that refusals are compared just like values, wording
        // included. Other exception types are not caught and fail the test.
        return QStringLiteral("erro: ") + e.Message();
    }
}

QString lido(const QString& conteudo, const QTimeZone& zona) {
    TRUVeXmlDocument d;
    // The content goes into the XML as given, without escaping, which is what allows a CDATA
    // section to be passed. Parsing is outside the try, so a malformed document is not mistaken
    // for a refused date.
    d.LoadFromXml(QStringLiteral("<InfNfse><DataEmissao>%1</DataEmissao></InfNfse>").arg(conteudo).toUtf8());
    try {
        const QDateTime r = la::instante(d.Root(), kData, zona);
        return r.isValid() ? r.toString(Qt::ISODateWithMs) + QLatin1Char('|') +
                                 QString::number(r.timeSpec()) + QLatin1Char('|') + r.timeZone().id()
                           : QStringLiteral("nulo");
    } catch (const EConvertError& e) {
        return QStringLiteral("erro: ") + e.Message();
    }
}

// The general reading serves as the reference, so a new text form needs just a line in the list
// and no expected value. The list mixes accepted and refused texts, as the two readings must agree
// on both.
TEST_F(LeitorAbrasf2, InstantsReadFromTheBytesAgreeWithTheTextReading) {
    const char* const textos[] = {
        "2024-03-05",
        "2024-03-05T10:20:30",
        "2024-03-05 10:20:30",
        "  2024-03-05T10:20:30  ",
        "2024-03-05T10:20:30Z",
        "2024-03-05T10:20:30z",
        "2024-03-05T10:20:30-03:00",
        "2024-03-05T10:20:30+00:00",
        "2024-03-05T10:20:30+05:45",
        "2024-03-05T10:20:30.123",
        "2024-03-05T10:20:30.5-02:00",
        "2024-02-29T23:59:59",
        // Other forms the general reading takes.
        "2024-03-05T10:20",
        "05/03/2024",
        "20240305",
        "0000-00-00",
        "2024-03-05Z",
        "2024-03-05-03:00",
        // Refused, each with its message.
        "2023-02-29",
        "2024-13-01T10:20:30",
        "2024-03-05T24:00:00",
        "2024-03-05T10:61:00",
        "2024-03-05T10:20:30+15:00",
        "2024-03-05T10:20:30-03:60",
        "2024-03-05T10:20:30.",
        "2024-03-05T10:20:30.12x",
        "2024-03-05T10:20:30-0300",
        "2024-03-05X10:20:30",
        "amanhã",
    };
    // The default-constructed zone is invalid and covers reading without a city; the other has a
    // fixed -04:00 offset on these dates, so a zone that is ignored shows.
    for (const QTimeZone& zona : {QTimeZone(), QTimeZone("America/Manaus")})
        for (const char* t : textos) {
            SCOPED_TRACE(t);
            SCOPED_TRACE(zona.id().toStdString());
            EXPECT_EQ(lido(QString::fromUtf8(t), zona), esperado(QString::fromUtf8(t), zona));
        }
    // In CDATA the same instant; absent, none; present and empty, refused as a date.
    const QTimeZone manaus("America/Manaus");
    EXPECT_EQ(lido(QStringLiteral("<![CDATA[2024-03-05T10:20:30]]>"), manaus),
              esperado(QStringLiteral("2024-03-05T10:20:30"), manaus));
    TRUVeXmlDocument d;
    // An absent element and an empty one are different cases: the first gives an invalid date
    // without complaint, the second, checked below through lido, raises the conversion error with
    // empty quotes.
    d.LoadFromXml(QByteArray("<InfNfse><Outra/></InfNfse>"));
    EXPECT_FALSE(la::instante(d.Root(), kData, manaus).isValid());
    EXPECT_EQ(lido(QString(), manaus), "erro: Conteúdo inválido em DataEmissao: '' não é uma data");
}

} // namespace leitor_abrasf2_teste
