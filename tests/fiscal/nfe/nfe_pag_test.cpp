/*
 * Checks how the billing group (cobr) and the payment group (pag) are written and read back, in
 * 4.00 and in earlier layouts where their shape differs. The helpers run TNFeXmlWriter over a
 * filled model and return part of its XML, which the tests compare with literal text. Alerts are
 * checked apart from the text, because the writer records them and still produces its output. The
 * reading tests feed written XML to a second model and compare fields, or the text of a second
 * writing.
 */
#include "fiscal/nfe/nfe_pag.h"

#include "fiscal/nfe/nfe_reader.h"
#include "ida_e_volta.h"
#include "nfe_model_fixture.h"
#include "platform/base/eruve_exception.h"
#include "platform/xml/xml_document.h"

#include <gtest/gtest.h>

// A namespace of its own: its file-local names stay apart from its neighbours' in a unity batch.
namespace nfe_pag_test {

using namespace nfe_teste;
using namespace RUVeNFeConversao;

namespace {

// Returns the first element named tag, or an empty string when the writer left it out. A list
// passed in alertas is overwritten, not appended to, so one list can serve several calls. The
// option has to be set before GerarXml to have an effect on the text.
QString escrever(TNFe& n, const char* tag, QStringList* alertas = nullptr, bool fatObrigatorio = true) {
    TNFeXmlWriter w(n);
    w.Opcoes().CamposFatObrigatorios = fatObrigatorio;
    w.GerarXml();
    if (alertas)
        *alertas = w.ListaDeAlertas();
    return grupo(xml(w), QLatin1String(tag));
}

// Everything between the end of cobr (or transp) and the next closing group: the payment elements.
QString pagamentos(TNFe& n) {
    TNFeXmlWriter w(n);
    w.GerarXml();
    QString s = xml(w);
    // The 9 is the length of "</transp>". The cut starts right after it, so a model with cobr
    // filled would bring that group into the result; the callers leave it empty. Using grupo would
    // not do here, as it returns only the first pag and the older layout can have several.
    const qsizetype inicio = s.indexOf(QStringLiteral("</transp>")) + 9;
    const qsizetype fim = s.indexOf(QStringLiteral("</infNFe>"));
    return s.mid(inicio, fim - inicio);
}

// In the XML this payment comes out as indPag 1, tPag 03, tpIntegra 1 and tBand 02. The pointer is
// to the item inside n.pag, so changes made through it before writing show up in the text.
TpagCollectionItem* cartao(TNFe& n) {
    TpagCollectionItem* p = n.pag.New();
    p->indPag = TDFeIndicadorPagamento::ipPrazo;
    p->tPag = TDFeFormaPagamento::fpCartaoCredito;
    p->vPag = Currency(150.25);
    p->tpIntegra = TtpIntegra::tiPagIntegrado;
    p->CNPJ = QStringLiteral("01027058000191");
    p->tBand = TDFeBandeiraCartao::bcMasterCard;
    p->cAut = QStringLiteral("AUT123");
    return p;
}

} // namespace

TEST(NFeCobr, QuandoOGrupoEOFaturaSaoEscritos) {
    // A blank nFat, spaces included, leaves fat out even when the option asks for its fields, and
    // with no instalments the whole cobr goes too. Zero amounts are written as 0.00 only when the
    // layout is 4.00 and the option is on: the same "17" gives just nFat with the option off, or
    // in 3.10 with it on.
    struct Caso {
        const char* nome;
        double versao;
        bool fatObrigatorio;
        const char* nFat;
        bool comDup;
        const char* escrito;
    } casos[] = {
        {"vazio", 4.00, true, "  ", false, ""},
        {"so parcelas", 4.00, true, "", true,
         "<cobr><dup><nDup>001</nDup><dVenc>2024-06-10</dVenc><vDup>10.00</vDup></dup></cobr>"},
        {"fatura obrigatoria", 4.00, true, "17", false,
         "<cobr><fat><nFat>17</nFat><vOrig>0.00</vOrig><vDesc>0.00</vDesc><vLiq>0.00</vLiq></fat></cobr>"},
        {"fatura opcional", 4.00, false, "17", false, "<cobr><fat><nFat>17</nFat></fat></cobr>"},
        {"fatura em 3.10", 3.10, true, "17", false, "<cobr><fat><nFat>17</nFat></fat></cobr>"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TNFe n;
        preencher(n, c.versao);
        n.Cobr.Fat.nFat = QLatin1String(c.nFat);
        if (c.comDup) {
            TDupCollectionItem* d = n.Cobr.Dup.New();
            d->nDup = QStringLiteral("001");
            d->dVenc = QDate(2024, 6, 10);
            d->vDup = Currency(10);
        }
        EXPECT_EQ(escrever(n, "cobr", nullptr, c.fatObrigatorio), QLatin1String(c.escrito));
    }
}

TEST(NFeCobr, ParcelasSemNumeroEAcimaDoLimite) {
    TNFe n;
    preencher(n);
    // One more than the limit of 120. The writer does not cut the list: all 121 are written and
    // the excess is only reported. The alerts are filtered by text because the missing numbers and
    // due dates add others.
    for (int i = 0; i < 121; ++i)
        n.Cobr.Dup.New()->vDup = Currency(1);
    QStringList alertas;
    const QString g = escrever(n, "cobr", &alertas);
    EXPECT_EQ(g.count(QStringLiteral("<dup>")), 121);
    EXPECT_EQ(alertas
                  .filter(QStringLiteral("ID:Y07/dup(Numero do item) - Número de ocorrências maior que o "
                                         "máximo permitido - Máximo 120"))
                  .size(),
              1);
    // From 4.00 the number and due date are mandatory: empty elements and alerts; before it they are left
    // out.
    EXPECT_TRUE(
        g.startsWith(QStringLiteral("<cobr><dup><nDup></nDup><dVenc></dVenc><vDup>1.00</vDup></dup>")));
    EXPECT_FALSE(alertas.filter(QStringLiteral("ID:Y09/dVenc")).isEmpty());

    TNFe antiga;
    preencher(antiga, 3.10);
    antiga.Cobr.Dup.New()->vDup = Currency(1);
    // This call overwrites alertas, so the check after it sees only the 3.10 document. "ID:Y0"
    // covers the alerts of the instalment fields as well as that of the group.
    EXPECT_EQ(escrever(antiga, "cobr", &alertas),
              QStringLiteral("<cobr><dup><vDup>1.00</vDup></dup></cobr>"));
    EXPECT_TRUE(alertas.filter(QStringLiteral("ID:Y0")).isEmpty());
}

TEST(NFePag, FormaDoGrupoPorVersaoEModelo) {
    // The part both layouts share. indPag and vTroco are not in it: the model sets both in each
    // row that has a payment, but only the 4.00 text shows them.
    const QString detalhe =
        QStringLiteral("<tPag>03</tPag><vPag>150.25</vPag><card><tpIntegra>1</tpIntegra>"
                       "<CNPJ>01027058000191</CNPJ><tBand>02</tBand><cAut>AUT123</cAut></card>");
    // In 4.00 pag is written even with no payment. In 3.10 it depends on the model, 65 writing it
    // and 55 not, and in 2.00 even model 65 writes none. QString() compares equal to any empty
    // text, so it stands for "nothing written".
    struct Caso {
        double versao;
        int modelo;
        bool comPagamento;
        QString escrito;
    } casos[] = {
        {4.00, 55, false, QStringLiteral("<pag></pag>")},
        {4.00, 55, true,
         QStringLiteral("<pag><detPag><indPag>1</indPag>") + detalhe +
             QStringLiteral("</detPag><vTroco>4.75</vTroco></pag>")},
        {3.10, 65, true, QStringLiteral("<pag>") + detalhe + QStringLiteral("</pag>")},
        {3.10, 55, true, QString()},
        {2.00, 65, true, QString()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.versao << " " << c.modelo);
        TNFe n;
        preencher(n, c.versao, c.modelo);
        if (c.comPagamento) {
            cartao(n);
            n.pag.vTroco = Currency(4.75);
        }
        EXPECT_EQ(pagamentos(n), c.escrito);
    }

    // Before 4.00 every payment is its own element.
    TNFe n;
    preencher(n, 3.10, 65);
    cartao(n);
    // Only the value is set. The tPag 01 in the expected text is what a new payment starts with,
    // and without tpIntegra there is no card group.
    n.pag.New()->vPag = Currency(2);
    EXPECT_EQ(pagamentos(n), QStringLiteral("<pag>") + detalhe +
                                 QStringLiteral("</pag><pag><tPag>01</tPag><vPag>2.00</vPag></pag>"));
}

TEST(NFePag, CartaoEEstabelecimento) {
    TNFe n;
    preencher(n);
    TpagCollectionItem* p = cartao(n);
    p->tpIntegra = TtpIntegra::tiNaoInformado; // no card group whatever else is filled
    // CNPJPag stays empty beside these two fields. The writer then puts an empty CNPJPag before
    // UFPag and records one alert, instead of dropping the element.
    p->UFPag = QStringLiteral("SP");
    p->dPag = QDate(2024, 5, 11);
    TpagCollectionItem* semBandeira = n.pag.New();
    // Inside card only the filled fields are written: here tpIntegra 2 and the terminal, with no
    // empty CNPJ, tBand or cAut and no alert expected for them.
    semBandeira->tpIntegra = TtpIntegra::tiPagNaoIntegrado;
    semBandeira->idTermPag = QStringLiteral("T-01");
    QStringList alertas;
    EXPECT_EQ(escrever(n, "pag", &alertas),
              QStringLiteral("<pag><detPag><indPag>1</indPag><tPag>03</tPag><vPag>150.25</vPag>"
                             "<dPag>2024-05-11</dPag><CNPJPag></CNPJPag><UFPag>SP</UFPag></detPag>"
                             "<detPag><tPag>01</tPag><vPag>0.00</vPag><card><tpIntegra>2</tpIntegra>"
                             "<idTermPag>T-01</idTermPag></card></detPag></pag>"));
    EXPECT_EQ(alertas
                  .filter(QStringLiteral("ID:YA03c/CNPJPag(CNPJ Transacional do Pagamento) - Nenhum valor "
                                         "informado"))
                  .size(),
              1);

    // With the two payments above this makes 102, two over the limit, yet one alert is expected:
    // it is raised for the collection, not for each extra item.
    for (int i = 0; i < 100; ++i)
        n.pag.New();
    escrever(n, "pag", &alertas);
    EXPECT_EQ(alertas
                  .filter(QStringLiteral("ID:YA01/pag() - Número de ocorrências maior que o máximo permitido "
                                         "- Máximo 100"))
                  .size(),
              1);
}

TEST(NFePag, LeituraIdaEVolta) {
    TNFe n;
    preencher(n);
    n.Cobr.Fat.nFat = QStringLiteral("F-9");
    n.Cobr.Fat.vOrig = Currency(200);
    n.Cobr.Fat.vDesc = Currency(0.5);
    n.Cobr.Fat.vLiq = Currency(199.5);
    TDupCollectionItem* d = n.Cobr.Dup.New();
    d->nDup = QStringLiteral("001");
    d->dVenc = QDate(2024, 7, 1);
    d->vDup = Currency(199.5);
    TpagCollectionItem* p = cartao(n);
    p->CNPJPag = QStringLiteral("58716523000119");
    p->UFPag = QStringLiteral("SP");
    p->CNPJReceb = QStringLiteral("02536490000170");
    p->idTermPag = QStringLiteral("POS-3");
    p->dPag = QDate(2024, 5, 10);
    TpagCollectionItem* outro = n.pag.New();
    outro->tPag = TDFeFormaPagamento::fpOutro;
    outro->xPag = QStringLiteral("PERMUTA");
    outro->vPag = Currency(49.25);
    n.pag.vTroco = Currency(0.75);

    TNFeXmlWriter w(n);
    w.GerarXml();
    TNFe lido;
    // The target starts with an instalment and a payment of its own. The counts below show that
    // reading replaces the lists: appending would give 2 instalments and 3 payments.
    lido.Cobr.Dup.New();
    lido.pag.New();
    ler(lido, w.Document().Xml());
    ASSERT_EQ(lido.pag.Count(), 2);
    EXPECT_EQ(lido.Cobr.Dup.Count(), 1);
    EXPECT_EQ(lido.Cobr.Fat.vDesc, Currency(0.5));
    EXPECT_EQ(lido.Cobr.Dup[0]->dVenc, QDate(2024, 7, 1));
    EXPECT_EQ(lido.pag[0]->tpIntegra, TtpIntegra::tiPagIntegrado);
    EXPECT_EQ(lido.pag[0]->tBand, TDFeBandeiraCartao::bcMasterCard);
    EXPECT_EQ(lido.pag[0]->dPag, QDate(2024, 5, 10));
    // These elements are absent from the second payment. They must come back as "not informed" and
    // not as some real table value, or the second writing would add elements the first did not
    // have.
    EXPECT_EQ(lido.pag[1]->indPag, TDFeIndicadorPagamento::ipNenhum);
    EXPECT_EQ(lido.pag[1]->tBand, valorNaoInformado<TDFeBandeiraCartao>());
    EXPECT_EQ(lido.pag[1]->tpIntegra, TtpIntegra::tiNaoInformado);
    EXPECT_EQ(lido.pag.vTroco, Currency(0.75));
    // Comparing the whole text covers the fields that are not checked one by one above.
    TNFeXmlWriter w2(lido);
    w2.GerarXml();
    EXPECT_EQ(xml(w2), xml(w));

    // The copy is deep and takes the change with it.
    TpagCollection copia;
    // vTroco belongs to the collection itself and not to an item, so Assign has to copy it besides
    // the items.
    copia.Assign(n.pag);
    n.pag[0]->cAut = QStringLiteral("OUTRA");
    EXPECT_EQ(copia[0]->cAut, QStringLiteral("AUT123"));
    EXPECT_EQ(copia.vTroco, Currency(0.75));
}

TEST(NFePag, LeituraPorVersao) {
    // Before 4.00 the payments are the pag elements themselves.
    TNFe antiga;
    preencher(antiga, 3.10, 65);
    cartao(antiga);
    antiga.pag.New()->vPag = Currency(3);
    TNFeXmlWriter w(antiga);
    w.GerarXml();
    TNFe lida;
    // Two separate pag elements must become two items of one collection, in document order.
    ler(lida, w.Document().Xml());
    ASSERT_EQ(lida.pag.Count(), 2);
    EXPECT_EQ(lida.pag[0]->tPag, TDFeFormaPagamento::fpCartaoCredito);
    EXPECT_EQ(lida.pag[1]->vPag, Currency(3));

    // An indicator outside its table stops the reading.
    TNFe n;
    preencher(n);
    cartao(n);
    TNFeXmlWriter w4(n);
    w4.GerarXml();
    QByteArray errado = w4.Document().Xml();
    // The text must match the writer's output exactly. If it did not, nothing would be replaced,
    // the reading would succeed and FAIL below would report it.
    errado.replace("<indPag>1</indPag>", "<indPag>7</indPag>");
    TNFe invalida;
    try {
        ler(invalida, errado);
        // FAIL returns from the test, so the handler is reached through the reader's exception.
        FAIL() << "no exception";
    } catch (const ERUVeException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Valor string inválido para TDFeIndicadorPagamento: 7"));
    }
}

} // namespace nfe_pag_test
