// The ABRASF 1.00 reader: an RPS the writer made read back, and hand-made NFS-e documents for the rules of
// the returned note (roots, cancellation, substitution, the liquid value, document numbers, names and
// codes a city may send), and bad documents that leave the note as it was.

#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_provider_base.h"
#include "fiscal/nfse/nfse_r_abrasf1.h"
#include "fiscal/nfse/nfse_w_abrasf1.h"
#include "fiscal/nfse/nfse_webservice.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "nota_abrasf_fixture.h"
#include "qstring_print.h"

#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace RUVeNFSeXConversao;
using namespace talvex::nfse;

namespace leitor_abrasf1_teste {

// Given to the provider and declared on some of the documents below; others carry no namespace at
// all and must be read just the same.
const QString kNs1 = QStringLiteral("http://www.abrasf.org.br/ABRASF/arquivos/nfse.xsd");

using ProvedorLeitura1 = talvex::nfse::teste::ProvedorSemCliente;

// Gives each test a component with its provider configured, which readers and writers are then
// built on directly, with no operation of the component being run.
class LeitorAbrasf1 : public ::testing::Test {
protected:
    void SetUp() override {
        // The factory keeps a second shared pointer to the provider it hands over, which is how
        // the tests reach it. It is dereferenced only after SetProvider() has succeeded.
        nfse = std::make_unique<TRUVeNFSeX>(
            [this](TRUVeNFSeX& c) { return prov = TRUVeNFSeXProvider::Criar<ProvedorLeitura1>(c); });
        nfse->Configuracoes().Arquivos().SetPathSalvar(dir.path());
        ASSERT_TRUE(nfse->SetProvider());
        prov->GetConfigMsgDados().XmlRps.xmlns = kNs1;
        // Names the attribute that holds the note's Id: id="N900" gives infNFSe.ID "N900", and a
        // note without that attribute gets an empty one.
        prov->GetConfigGeral().Identificador = QStringLiteral("id");
        prov->GetConfigGeral().QuebradeLinha = QStringLiteral("|");
    }
    // For documents that must be read successfully. A failed assertion leaves only this helper,
    // not the calling test, and erros then keeps its earlier content; on success it holds whatever
    // the reader reported.
    void ler(const QString& xml, TNFSe& n) {
        TNFSeR_ABRASFv1 r(*prov);
        r.NFSe = &n;
        r.Arquivo = xml.toUtf8();
        ASSERT_TRUE(r.LerXml());
        erros = r.Erros();
    }
    // Members are destroyed in reverse order, so the directory outlives the component that was
    // given its path.
    QTemporaryDir dir;
    std::unique_ptr<TRUVeNFSeX> nfse;
    std::shared_ptr<ProvedorLeitura1> prov;
    QStringList erros;
};

// Fills a note, writes it, reads the text into a second, empty note and compares the two. Values
// the writer does not send, such as the liquid value, must be worked out by the reader.
TEST_F(LeitorAbrasf1, AnRpsOfTheWriterReadsBack) {
    TNFSe n;
    n.IdentificacaoRps.Numero = QStringLiteral("15");
    n.IdentificacaoRps.Serie = QStringLiteral("A");
    // A note of a São Paulo city: its clock, whatever the machine's zone.
    n.DataEmissao = QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30), QTimeZone("America/Sao_Paulo"));
    n.NaturezaOperacao = TnfseNaturezaOperacao::no50;
    n.RegimeEspecialTributacao = TnfseRegimeEspecialTributacao::retEstimativa;
    n.RpsSubstituido.Numero = QStringLiteral("9");
    n.RpsSubstituido.Serie = QStringLiteral("B");
    TValores& v = n.Servico.Valores;
    v.ValorServicos = 100;
    v.ValorPis = 1;
    v.ValorIss = 5;
    v.Aliquota = 5;
    // With this flag the ISS counts as withheld, which turns the ValorIss of 5 into ValorIssRetido
    // and takes it off the liquid value.
    v.IssRetido = TnfseSituacaoTributaria::stRetencao;
    n.Servico.ItemListaServico = QStringLiteral("14.01");
    n.Servico.CodigoCnae = QStringLiteral("4520001");
    n.Servico.Discriminacao = QStringLiteral("Conserto");
    n.Servico.CodigoMunicipio = QStringLiteral("3550308");
    n.Prestador.IdentificacaoPrestador.CpfCnpj = QStringLiteral("12345678000195");
    n.Tomador.IdentificacaoTomador.CpfCnpj = QStringLiteral("98765432000110");
    // The ampersand has to survive being written as XML and read back.
    n.Tomador.RazaoSocial = QStringLiteral("Ana & Cia");
    n.Tomador.Endereco.Endereco = QStringLiteral("Rua A");
    n.Tomador.Contato.Telefone = QStringLiteral("1133334444");
    n.Intermediario.RazaoSocial = QStringLiteral("Interm");
    n.Intermediario.Identificacao.CpfCnpj = QStringLiteral("12345678909");
    n.ConstrucaoCivil.CodigoObra = QStringLiteral("OB1");
    n.ConstrucaoCivil.Art = QStringLiteral("ART1");
    // The writer works on the note through a pointer, so the note must outlive it; Document() is
    // read only once GerarXml() has succeeded.
    TNFSeW_ABRASFv1 w(*prov);
    w.NFSe = &n;
    ASSERT_TRUE(w.GerarXml());
    // A fresh note, so that nothing compared below can be left over from the one written.
    TNFSe l;
    ler(QString::fromUtf8(w.Document().Xml()), l);
    EXPECT_EQ(l.tpXML, TtpXML::txmlRPS);
    EXPECT_EQ(l.IdentificacaoRps.Numero, "15");
    EXPECT_EQ(l.IdentificacaoRps.Serie, "A");
    // QDateTime compares instants, so the time read back must be placed on the São Paulo clock for
    // the two to be equal, whatever zone the machine runs in.
    EXPECT_EQ(l.DataEmissao, n.DataEmissao);
    EXPECT_EQ(l.NaturezaOperacao, TnfseNaturezaOperacao::no50);
    EXPECT_EQ(l.RegimeEspecialTributacao, TnfseRegimeEspecialTributacao::retEstimativa);
    EXPECT_EQ(l.RpsSubstituido.Numero, "9");
    EXPECT_EQ(l.RpsSubstituido.Serie, "B");
    EXPECT_EQ(l.Servico.Valores.ValorServicos, 100);
    EXPECT_EQ(l.Servico.Valores.IssRetido, TnfseSituacaoTributaria::stRetencao);
    // The retained ISS from ValorIss, and the liquid value worked out, as the document has none.
    EXPECT_EQ(l.Servico.Valores.ValorIssRetido, 5);
    // 100 of services less 1 of PIS and 5 of withheld ISS gives 94. The federal share is the PIS
    // alone, the only federal tax filled in.
    EXPECT_DOUBLE_EQ(l.Servico.Valores.ValorLiquidoNfse, 94);
    EXPECT_DOUBLE_EQ(l.Servico.Valores.RetencoesFederais, 1);
    EXPECT_EQ(l.Servico.ItemListaServico, "14.01");
    EXPECT_EQ(l.Servico.CodigoCnae, "4520001");
    // The note written had only the text CodigoMunicipio; reading it also fills this numeric
    // field.
    EXPECT_EQ(l.Servico.MunicipioIncidencia, 3550308);
    EXPECT_EQ(l.Prestador.IdentificacaoPrestador.CpfCnpj, "12345678000195");
    EXPECT_EQ(l.Tomador.IdentificacaoTomador.CpfCnpj, "98765432000110");
    EXPECT_EQ(l.Tomador.RazaoSocial, "Ana & Cia");
    EXPECT_EQ(l.Tomador.Contato.Telefone, "1133334444");
    EXPECT_EQ(l.Intermediario.Identificacao.CpfCnpj, "12345678909");
    EXPECT_EQ(l.ConstrucaoCivil.CodigoObra, "OB1");
    EXPECT_EQ(l.ConstrucaoCivil.Art, "ART1");
    // Nothing in a document of our own writer may raise an alert.
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
}

// An InfNfse of the city with what the case puts in it.
QString
infNfse(const QString& atributos, const QString& miolo, const QString& valores,
        const QString& tomador = QStringLiteral("<TomadorServico><IdentificacaoTomador><CpfCnpj><Cnpj>"
                                                "9876543200011</Cnpj></CpfCnpj></IdentificacaoTomador>"
                                                "<RazaoSocial>Ana & Cia</RazaoSocial></TomadorServico>")) {
    // The attributes follow the tag name directly, so a non-empty atributos must begin with a
    // space. The other arguments go in whole: miolo before Servico, valores inside Valores, and
    // tomador after the provider. The default taker has a 13-digit CNPJ and a bare ampersand in
    // its name, both of which the reader must accept. ContrucaoCivil is the tag from which the
    // reader fills ConstrucaoCivil. Several tests replace exact pieces of this text, so a change
    // here can affect them.
    return QStringLiteral("<InfNfse") + atributos +
           QStringLiteral(
               "><Numero>900</Numero><CodigoVerificacao>AB12</CodigoVerificacao>"
               "<DataEmissao>2024-03-06T08:00:00</DataEmissao><IdentificacaoRps><Numero>15</Numero>"
               "<Serie>A</Serie><Tipo>1</Tipo></IdentificacaoRps><NaturezaOperacao>50"
               "</NaturezaOperacao><OptanteSimplesNacional>2</OptanteSimplesNacional>"
               "<IncentivadorCultural>2</IncentivadorCultural><Competencia>2024-03-01T00:00:00"
               "</Competencia>") +
           miolo + QStringLiteral("<Servico><Valores>") + valores +
           QStringLiteral("</Valores><ItemListaServico>14.01</ItemListaServico><Discriminacao>Conserto"
                          "</Discriminacao><CodigoMunicipio>3550308</CodigoMunicipio></Servico>"
                          "<PrestadorServico><IdentificacaoPrestador><Cnpj>12345678000195</Cnpj>"
                          "</IdentificacaoPrestador><RazaoSocial>Oficina</RazaoSocial></PrestadorServico>") +
           tomador +
           QStringLiteral(
               "<OrgaoGerador><CodigoMunicipio>3550308</CodigoMunicipio><Uf>SP</Uf></OrgaoGerador>"
               "<ContrucaoCivil><CodigoObra>OB1</CodigoObra><Art>A1</Art></ContrucaoCivil></InfNfse>");
}

// Amounts whose liquid value is 100 - 1 - 5 = 94, since IssRetido 1 marks the 5 of ISS as
// withheld.
const QString kValores = QStringLiteral("<ValorServicos>100.00</ValorServicos><ValorPis>1.00</ValorPis>"
                                        "<IssRetido>1</IssRetido><ValorIss>5.00</ValorIss>");

TEST_F(LeitorAbrasf1, ReturnedNotes) {
    // Starts with a space because it is appended straight to a tag name.
    const QString ns = QStringLiteral(" xmlns=\"") + kNs1 + QLatin1Char('"');
    // Shared by the first two cases, so that the substitution is the only thing that can change
    // the status between them.
    const QString cancelamento =
        QStringLiteral("<NfseCancelamento><Confirmacao><Pedido><InfPedidoCancelamento><IdentificacaoNfse>"
                       "<Numero>900</Numero><Cnpj>12345678000195</Cnpj><CodigoMunicipio>3550308"
                       "</CodigoMunicipio></IdentificacaoNfse><CodigoCancelamento>2</CodigoCancelamento>"
                       "</InfPedidoCancelamento></Pedido><DataHoraCancelamento>2024-03-07T09:00:00"
                       "</DataHoraCancelamento></Confirmacao></NfseCancelamento>");
    struct Caso {
        const char* nome;
        QString xml;
        std::function<void(const TNFSe&)> conferir;
    };
    // Covers three shapes of root: CompNfse, a bare Nfse, and a query answer with no Nfse inside.
    // In the liquid value case the amounts would give 94, but the document says 90 and that figure
    // must be kept.
    const Caso casos[] = {
        {"CompNfse with cancellation and substitution",
         QStringLiteral("<CompNfse") + ns + QStringLiteral("><Nfse>") +
             infNfse(QStringLiteral(" id=\"N900\""), QString(), kValores) + QStringLiteral("</Nfse>") +
             cancelamento +
             QStringLiteral("<NfseSubstituicao><SubstituicaoNfse><NfseSubstituidora>950</NfseSubstituidora>"
                            "</SubstituicaoNfse></NfseSubstituicao></CompNfse>"),
         [](const TNFSe& n) {
             EXPECT_EQ(n.tpXML, TtpXML::txmlNFSe);
             EXPECT_EQ(n.infNFSe.ID, "N900");
             EXPECT_EQ(n.Numero, "900");
             EXPECT_EQ(n.CodigoVerificacao, "AB12");
             EXPECT_EQ(n.IdentificacaoRps.Numero, "15");
             EXPECT_EQ(n.Competencia.date(), QDate(2024, 3, 1));
             EXPECT_EQ(n.NfseCancelamento.Pedido.CodigoCancelamento, "2");
             EXPECT_EQ(n.NfseCancelamento.Pedido.IdentificacaoNfse.Numero, "900");
             // Dated on the confirmation itself, not in InfConfirmacaoCancelamento.
             EXPECT_EQ(n.NfseCancelamento.DataHora,
                       QDateTime(QDate(2024, 3, 7), QTime(9, 0), QTimeZone("America/Sao_Paulo")));
             EXPECT_EQ(n.NfseSubstituidora, "950");
             // The document holds both a cancellation and a substitution, and the substitution
             // decides the status; the next case, with the cancellation alone, gives snCancelado.
             EXPECT_EQ(n.SituacaoNfse, TStatusNFSe::snSubstituido);
             EXPECT_EQ(n.ConstrucaoCivil.CodigoObra, "OB1");
             EXPECT_EQ(n.OrgaoGerador.Uf, "SP");
             EXPECT_EQ(n.Prestador.RazaoSocial, "Oficina");
         }},
        {"a cancelled note only",
         QStringLiteral("<CompNfse") + ns + QStringLiteral("><Nfse>") + infNfse({}, {}, kValores) +
             QStringLiteral("</Nfse>") + cancelamento + QStringLiteral("</CompNfse>"),
         [](const TNFSe& n) {
             EXPECT_EQ(n.SituacaoNfse, TStatusNFSe::snCancelado);
             // No attribute of the identifier's name: no Id.
             EXPECT_EQ(n.infNFSe.ID, "");
         }},
        {"a root Nfse, the liquid value worked out and a 13-digit CNPJ",
         QStringLiteral("<Nfse") + ns + QLatin1Char('>') + infNfse({}, {}, kValores) +
             QStringLiteral("</Nfse>"),
         [](const TNFSe& n) {
             EXPECT_EQ(n.Numero, "900");
             EXPECT_EQ(n.Servico.Valores.ValorIssRetido, 5);
             EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorLiquidoNfse, 94);
             // The document has 9876543200011, one digit short, and the reader restores the
             // leading zero to make 14.
             EXPECT_EQ(n.Tomador.IdentificacaoTomador.CpfCnpj, "09876543200011");
             EXPECT_EQ(n.Tomador.RazaoSocial, "Ana & Cia");
             EXPECT_EQ(n.TipoRecolhimento, "1 - Sim");
         }},
        {"the city's liquid value stands",
         QStringLiteral("<CompNfse><Nfse>") +
             infNfse({}, {}, kValores + QStringLiteral("<ValorLiquidoNfse>90.00</ValorLiquidoNfse>")) +
             QStringLiteral("</Nfse></CompNfse>"),
         [](const TNFSe& n) { EXPECT_DOUBLE_EQ(n.Servico.Valores.ValorLiquidoNfse, 90); }},
        {"an answer naming the note by its identification, the rest beside it",
         QStringLiteral("<ConsultarNfseResposta><IdentificacaoNfse><Numero>900</Numero><CodigoVerificacao>"
                        "AB12</CodigoVerificacao></IdentificacaoNfse><Servico><Valores><ValorServicos>70.00"
                        "</ValorServicos><IssRetido>2</IssRetido></Valores><Discriminacao>Pintura"
                        "</Discriminacao></Servico><PrestadorServico><IdentificacaoPrestador><Cnpj>"
                        "12345678000195</Cnpj></IdentificacaoPrestador></PrestadorServico>"
                        "</ConsultarNfseResposta>"),
         [](const TNFSe& n) {
             // There is no InfNfse here: the number comes from IdentificacaoNfse, and the service
             // and provider from its sibling elements.
             EXPECT_EQ(n.Numero, "900");
             EXPECT_EQ(n.Servico.Valores.ValorServicos, 70);
             EXPECT_EQ(n.Servico.Discriminacao, "Pintura");
             EXPECT_EQ(n.Prestador.IdentificacaoPrestador.CpfCnpj, "12345678000195");
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // A new note for each case, as values left from an earlier document could hide something
        // that was not read.
        TNFSe n;
        ler(c.xml, n);
        c.conferir(n);
    }

    // Brackets in the description: the items it lists are read beside those of the document.
    TNFSe n;
    QString x =
        QStringLiteral("<CompNfse><Nfse>") + infNfse({}, {}, kValores) + QStringLiteral("</Nfse></CompNfse>");
    // Relies on the exact wording produced by infNfse(); if that changed, replace() would do
    // nothing and the count below would fail.
    x.replace(
        QStringLiteral("<Discriminacao>Conserto</Discriminacao>"),
        QStringLiteral("<Discriminacao>[[{Descricao=Peca}{Quantidade=2}{ValorUnitario=10}]]</Discriminacao>"
                       "<ItensServico><Descricao>Mao de obra</Descricao><Quantidade>1</Quantidade>"
                       "<ValorUnitario>80</ValorUnitario></ItensServico>"));
    ler(x, n);
    // One item comes from the bracketed description and one from ItensServico. The description's
    // items go first, so the last in the list must be the document's own.
    ASSERT_GE(n.Servico.ItemServico.Count(), 2);
    EXPECT_EQ(n.Servico.ItemServico[n.Servico.ItemServico.Count() - 1]->Descricao, "Mao de obra");
}

// The reader must throw, not merely return false, for an unreadable amount, an unclosed document
// and an empty one.
TEST_F(LeitorAbrasf1, ABadDocumentLeavesTheNoteAsItWas) {
    const QString x =
        QStringLiteral("<CompNfse><Nfse>") +
        infNfse({}, {}, QStringLiteral("<ValorServicos>1x0</ValorServicos><IssRetido>2</IssRetido>")) +
        QStringLiteral("</Nfse></CompNfse>");
    for (const QString& texto : {x, QStringLiteral("<CompNfse><Nfse>"), QString()}) {
        TNFSe n;
        // In the first document Numero 900 comes before the bad amount "1x0", so a reader that
        // filled the note as it went would have overwritten this mark by the time it failed.
        n.Numero = QStringLiteral("antes");
        TNFSeR_ABRASFv1 r(*prov);
        r.NFSe = &n;
        r.Arquivo = texto.toUtf8();
        EXPECT_ANY_THROW(r.LerXml());
        EXPECT_EQ(n.Numero, "antes");
    }
}

// Each bad or empty text of a municipal note is refused naming its element and the text, the note left as it
// was; a date-time without offset is the clock of the city's zone.
TEST_F(LeitorAbrasf1, BadOrEmptyTextsAreRefusedAndInstantsAreTheCitysClock) {
    // IssRetido is 2 here, so one case can swap it for a code that the table does not have.
    const QString valores = QStringLiteral("<ValorServicos>100.00</ValorServicos><IssRetido>2</IssRetido>");
    const QString bom =
        QStringLiteral("<CompNfse><Nfse>") + infNfse({}, {}, valores) + QStringLiteral("</Nfse></CompNfse>");
    // Each case turns the good document into a bad one by replacing de with para; elemento and
    // texto are what the report must name.
    struct Caso {
        const char* elemento;
        QString de, para, texto;
    } casos[] = {
        {"ValorServicos", "<ValorServicos>100.00</ValorServicos>", "<ValorServicos/>", "''"},
        {"DataEmissao", "<DataEmissao>2024-03-06T08:00:00</DataEmissao>",
         "<DataEmissao>2024-02-30T08:00:00</DataEmissao>", "2024-02-30T08:00:00"},
        {"IssRetido", "<IssRetido>2</IssRetido>", "<IssRetido>7</IssRetido>", "'7'"},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.para.toStdString());
        // If de were not in the document, the replacement would change nothing and the good
        // document would be tested instead of the bad one.
        ASSERT_TRUE(bom.contains(k.de));
        // The document is copied first because replace() changes the string in place, and bom is
        // needed unchanged by the cases that follow.
        talvex::nfse::teste::conferirRecusa<TNFSeR_ABRASFv1>(*prov, QString(bom).replace(k.de, k.para),
                                                             k.elemento, k.texto);
    }
    // A descriptive code the table does not know never loses the issued note: an alert names it.
    const Caso codigos[] = {
        {"NaturezaOperacao", "<NaturezaOperacao>50</NaturezaOperacao>",
         "<NaturezaOperacao>99</NaturezaOperacao>", "'99'"},
        {"IncentivadorCultural", "<IncentivadorCultural>2</IncentivadorCultural>",
         "<IncentivadorCultural>nao</IncentivadorCultural>", "'nao'"},
    };
    // Unlike IssRetido 7 above, which is refused, an unknown code in these elements lets the
    // reading go on.
    for (const Caso& k : codigos) {
        SCOPED_TRACE(k.para.toStdString());
        ASSERT_TRUE(bom.contains(k.de));
        // The unaltered document is read first to obtain the number, 900, that the altered one
        // must still give despite its alert.
        TNFSe lida;
        TNFSeR_ABRASFv1 r(*prov);
        r.NFSe = &lida;
        r.Arquivo = bom.toUtf8();
        ASSERT_TRUE(r.LerXml());
        talvex::nfse::teste::conferirAlerta<TNFSeR_ABRASFv1>(*prov, QString(bom).replace(k.de, k.para),
                                                             k.elemento, k.texto, lida.Numero);
    }
    // Manaus (by the state of its code) and São Paulo read the same text as their own clocks.
    for (const auto& [cidade, utc] : std::vector<std::pair<int, int>>{{1302603, 12}, {3550308, 11}}) {
        TNFSe n;
        TNFSeR_ABRASFv1 r(*prov);
        r.NFSe = &n;
        // Set before reading, as it decides the clock: the document names 3550308 as its city in
        // both rounds, yet the first must be read with the time of Manaus.
        r.CodMunicipio = cidade;
        r.Arquivo = bom.toUtf8();
        ASSERT_TRUE(r.LerXml());
        // The text says 08:00 with no offset. Manaus is four hours behind UTC, giving 12:00, and
        // São Paulo three, giving 11:00.
        EXPECT_EQ(n.DataEmissao.toUTC(), QDateTime(QDate(2024, 3, 6), QTime(utc, 0), Qt::UTC)) << cidade;
    }
}

} // namespace leitor_abrasf1_teste
