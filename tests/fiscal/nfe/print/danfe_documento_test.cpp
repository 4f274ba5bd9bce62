// Document texts of the DANFE (referenced documents, contingency, protocol, SUFRAMA, payments and the whole
// additional-information box) and the NFC-e payment text, on hand-made documents and on real ones.

#include "../ida_e_volta.h"
#include "fiscal/dfe/configuracoes.h"
#include "fiscal/nfe/nfe_component.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_proc.h"
#include "fiscal/nfe/print/danfe_nfe.h"

#include "danfe_teste.h"
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace RUVeNFeConversao;
using danfe_teste::S;

namespace {

// The four keys differ only in the two model digits at positions 20 and 21 counted from zero (55,
// 65, 59, 57). A label such as "NFCe Ref." or "CFe-SAT Ref." for an entry filled through refNFe
// can therefore come only from those digits.
const QString kChave55 = QStringLiteral("35240558716523000119550010000000301123456780");
const QString kChave65 = QStringLiteral("35240558716523000119650010000000301123456780");
const QString kChave59 = QStringLiteral("35240558716523000119590010000000301123456780");
const QString kChaveCTe = QStringLiteral("35240558716523000119570010000000301123456780");
const QString kTecnico =
    QStringLiteral("DANFE EM CONTINGÊNCIA, IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS");

// Builds the expected form of a key: groups of four characters joined by single blanks, so 44
// digits give eleven groups, "3524 0558 ...". A shorter last group would be kept as it is, and an
// empty key gives an empty string.
QString blocos(const QString& chave) {
    QStringList b;
    for (int i = 0; i < chave.size(); i += 4)
        b << chave.mid(i, 4);
    return b.join(QLatin1Char(' '));
}

// What one referenced document is: a key (NF-e or CT-e), an ECF receipt, a model 1 note or a producer note.
struct Referencia {
    // The kind picks which group of the NFref entry gets filled; chave is read for NFe and CTe
    // alone, so the other kinds pass an empty one.
    enum Tipo { NFe, CTe, ECF, NF, NFP } tipo;
    QString chave;
};

// Appends one entry to the note on each call, in call order, and fills just the group of its kind
// with fixed values. The expected texts in DocumentosReferenciados repeat those values, so a
// change here must be made there too.
void referenciar(TNFe& nfe, const Referencia& r) {
    TNFrefCollectionItem* i = nfe.Ide.NFref.Add();
    switch (r.tipo) {
    case Referencia::NFe:
        i->refNFe = r.chave;
        break;
    case Referencia::CTe:
        i->refCTe = r.chave;
        break;
    case Referencia::ECF:
        i->RefECF.modelo = TDFeECFModRef::ECFModRef2D;
        i->RefECF.nECF = QStringLiteral("001");
        i->RefECF.nCOO = QStringLiteral("000123");
        break;
    case Referencia::NF:
        // The state code is set but does not show in the expected model 1 text, unlike the
        // producer note below, whose 41 comes out as "UF: PR".
        i->RefNF.cUF = 35;
        i->RefNF.CNPJ = QStringLiteral("11222333000181");
        i->RefNF.modelo = 1;
        i->RefNF.serie = 1;
        i->RefNF.nNF = 123;
        break;
    case Referencia::NFP:
        i->RefNFP.cUF = 41;
        i->RefNFP.CNPJCPF = QStringLiteral("12345678909");
        i->RefNFP.IE = QStringLiteral("9012345678");
        i->RefNFP.modelo = QStringLiteral("04");
        i->RefNFP.serie = 2;
        i->RefNFP.nNF = 45;
        break;
    }
}

// GoogleTest builds a new fixture for each test, so nfe and danfe start with their defaults every
// time. Within one test the changes add up, and several tests count on that by switching an option
// after an earlier check.
class DanfeDocumento : public danfe_teste::ComOutraLocale {
protected:
    TNFe nfe;
    TRUVeNFeDANFEClass danfe;
};

TEST_F(DanfeDocumento, DocumentosReferenciados) {
    const QString nf = QStringLiteral("(série: 1 número: 123 emit: 11.222.333/0001-81 modelo: 1)");
    // The eleven digits of CNPJCPF come out in CPF form, while the fourteen of the model 1 note
    // above take the CNPJ form.
    const QString nfp =
        QStringLiteral("(série: 2 número: 45 modelo: 04 emit: 123.456.789-09 IE: 9012345678 UF: PR)");
    const QString ecf = QStringLiteral("(modelo: 2D ECF: 001 COO: 000123)");
    // Entries keep their order and are joined by ", ", with one S closing the whole text; no
    // references give an empty string. Putting 55 in place of the model digits of kChave65 yields
    // kChave55 again, so the second case also shows that a repeated key is printed twice, under
    // one label.
    struct Caso {
        QList<Referencia> refs;
        QString esperado;
    } casos[] = {
        {{}, QString()},
        {{{Referencia::NFe, kChave55},
          {Referencia::NFe, kChave65.left(20) + "55" + kChave65.mid(22)},
          {Referencia::CTe, kChaveCTe}},
         "NFe Ref.:(" + blocos(kChave55) + "), (" + blocos(kChave65.left(20) + "55" + kChave65.mid(22)) +
             "), CTe Ref.:(" + blocos(kChaveCTe) + ")" + S},
        {{{Referencia::NFe, kChave65}}, "NFCe Ref.:(" + blocos(kChave65) + ")" + S},
        {{{Referencia::NFe, kChave59}, {Referencia::NFe, kChave55}},
         "CFe-SAT Ref.:(" + blocos(kChave59) + "), NFe Ref.:(" + blocos(kChave55) + ")" + S},
        // A kind seen before takes its detail without its label, wherever the entry stands.
        {{{Referencia::NFe, kChave55}, {Referencia::ECF, {}}, {Referencia::NFe, kChave55}},
         "NFe Ref.:(" + blocos(kChave55) + "), ECF Ref.:" + ecf + ", (" + blocos(kChave55) + ")" + S},
        {{{Referencia::NF, {}}, {Referencia::NFP, {}}, {Referencia::NF, {}}},
         "NF Ref.:" + nf + ", NFP Ref.:" + nfp + ", " + nf + S},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        // A new note for each case, because referenciar only appends and the references of earlier
        // cases would otherwise stay in the list.
        TNFe n;
        for (const Referencia& r : c.refs)
            referenciar(n, r);
        EXPECT_EQ(danfe.ManterDocreferenciados(n), c.esperado);
    }

    referenciar(nfe, {Referencia::NFe, kChave55});
    // With line breaks off the text ends in " - " instead of S; the cases above ran with the
    // default, which is on.
    danfe.QuebraLinhaEmDetalhamentos = false;
    EXPECT_EQ(danfe.ManterDocreferenciados(nfe), "NFe Ref.:(" + blocos(kChave55) + ") - ");
    // The reference is still in the note, so the empty result comes from the option alone.
    danfe.ExibeDadosDocReferenciados = false;
    EXPECT_EQ(danfe.ManterDocreferenciados(nfe), QString());
}

// Emission type alone chooses the text: none for normal issue, the technical-problems sentence for
// seven types, and the DPEC sentence with start time and reason. The pieces end in a raw "|" here;
// ManterInformacoesDadosAdicionais is what turns it into a line break.
TEST_F(DanfeDocumento, ContingenciaPeloTipoDeEmissao) {
    const QString dpec = QStringLiteral(
        "DANFE IMPRESSO EM CONTINGÊNCIA - DPEC REGULARMENTE RECEBIDA PELA RECEITA FEDERAL DO BRASIL|");
    // The time must print in its own offset. Converted to UTC, 23:30:41 at -03:00 would become
    // 02:30:41 on 12/06/2024, so both the date and the hour would give the mistake away.
    const QDateTime inicio(QDate(2024, 6, 11), QTime(23, 30, 41), Qt::OffsetFromUTC, -3 * 3600);
    // The normal case carries a start time and a reason to show that these do not bring out a
    // notice by themselves. In the last DPEC case both are missing, and each label is still
    // printed with a blank in place of its value.
    struct Caso {
        TRUVeTipoEmissao tpEmis;
        QDateTime dhCont;
        QString xJust;
        QString esperado;
    } casos[] = {
        {TRUVeTipoEmissao::teNormal, inicio, QStringLiteral("Falha"), QString()},
        {TRUVeTipoEmissao::teContingencia, {}, {}, kTecnico + "|"},
        {TRUVeTipoEmissao::teSCAN, {}, {}, kTecnico + "|"},
        {TRUVeTipoEmissao::teFSDA, {}, {}, kTecnico + "|"},
        {TRUVeTipoEmissao::teSVCAN, {}, {}, kTecnico + "|"},
        {TRUVeTipoEmissao::teSVCRS, {}, {}, kTecnico + "|"},
        {TRUVeTipoEmissao::teSVCSP, {}, {}, kTecnico + "|"},
        {TRUVeTipoEmissao::teOffLine, {}, {}, kTecnico + "|"},
        {TRUVeTipoEmissao::teDPEC, inicio, QStringLiteral("Falha no link"),
         dpec + "DATA/HORA INÍCIO: 11/06/2024 23:30:41|MOTIVO CONTINGÊNCIA: Falha no link|"},
        {TRUVeTipoEmissao::teDPEC, {}, {}, dpec + "DATA/HORA INÍCIO:  |MOTIVO CONTINGÊNCIA:  |"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.esperado.toStdString());
        // All three fields are set for every case, since the same note is reused and a date or
        // reason left from the previous one would reach the text.
        nfe.Ide.tpEmis = c.tpEmis;
        nfe.Ide.dhCont = c.dhCont;
        nfe.Ide.xJust = c.xJust;
        EXPECT_EQ(danfe.ManterContingencia(nfe), c.esperado);
    }
}

// The protocol line needs two things together: issue by teContingencia or teFSDA, and status
// exactly 100. The protocol number and time stay filled throughout, so an empty result can come
// only from the type or the status.
TEST_F(DanfeDocumento, ProtocoloSoNaContingenciaAutorizada) {
    nfe.procNFe().nProt = QStringLiteral("135240000123456");
    // Printed as 09:05:07, the clock time of its own offset; in UTC it would read 12:05:07.
    nfe.procNFe().dhRecbto = QDateTime(QDate(2024, 5, 10), QTime(9, 5, 7), Qt::OffsetFromUTC, -3 * 3600);
    const QString linha =
        QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO: 135240000123456 10/05/2024 09:05:07|");
    // teFSDA with 150 or 0 prints nothing, and neither do teSVCAN or teDPEC with 100, although
    // both of those types have a contingency notice of their own.
    struct Caso {
        TRUVeTipoEmissao tpEmis;
        int cStat;
        QString esperado;
    } casos[] = {
        {TRUVeTipoEmissao::teNormal, 100, QString()},   {TRUVeTipoEmissao::teFSDA, 100, linha},
        {TRUVeTipoEmissao::teContingencia, 100, linha}, {TRUVeTipoEmissao::teFSDA, 150, QString()},
        {TRUVeTipoEmissao::teFSDA, 0, QString()},       {TRUVeTipoEmissao::teSVCAN, 100, QString()},
        {TRUVeTipoEmissao::teDPEC, 100, QString()},
    };
    for (const Caso& c : casos) {
        nfe.Ide.tpEmis = c.tpEmis;
        nfe.procNFe().cStat = c.cStat;
        EXPECT_EQ(danfe.ManterProtocolo(nfe), c.esperado) << int(c.tpEmis) << " " << c.cStat;
    }
}

TEST_F(DanfeDocumento, Suframa) {
    // Without a registration the label is left out as well.
    EXPECT_EQ(danfe.ManterSuframa(nfe), QString());
    nfe.Dest.ISUF = QStringLiteral("200123456");
    EXPECT_EQ(danfe.ManterSuframa(nfe), QStringLiteral("INSCRIÇÃO SUFRAMA: 200123456|"));
    // The registration remains set, so this shows the option overriding a filled field.
    danfe.ExibeDadosInscricaoSuframa = false;
    EXPECT_EQ(danfe.ManterSuframa(nfe), QString());
}

TEST_F(DanfeDocumento, PagamentosNasInformacoesAdicionais) {
    EXPECT_EQ(danfe.ManterPagamentos(nfe), QString());
    danfe.ExibeCampoDePagamento = TDFeInformacoesDePagamento::eipAdicionais;
    // An empty payment list gives no text at all, not an empty pair of brackets after
    // "Pagamento(s):".
    EXPECT_EQ(danfe.ManterPagamentos(nfe), QString());

    TpagCollectionItem* p = nfe.pag.Add();
    p->tPag = TDFeFormaPagamento::fpDinheiro;
    p->vPag = Currency(10.0);
    p = nfe.pag.Add();
    p->tPag = TDFeFormaPagamento::fpCartaoCredito;
    p->vPag = Currency(5.0);
    // All payments share one pair of brackets, each with its description and an amount with a
    // decimal comma, and S closes the text once.
    EXPECT_EQ(danfe.ManterPagamentos(nfe), "Pagamento(s): (Dinheiro R$10,00, Cartão de Crédito R$5,00)" + S);

    p = nfe.pag.Add();
    p->tPag = TDFeFormaPagamento::fpOutro;
    // For fpOutro the free description is printed in place of the name of the payment type.
    p->xPag = QStringLiteral("Permuta");
    // Covers thousands separators and the cut to two decimals: 1234567.891 becomes "1.234.567,89".
    p->vPag = Currency(1234567.891);
    danfe.QuebraLinhaEmDetalhamentos = false;
    EXPECT_EQ(danfe.ManterPagamentos(nfe),
              QStringLiteral(
                  "Pagamento(s): (Dinheiro R$10,00, Cartão de Crédito R$5,00, Permuta R$1.234.567,89) - "));

    // Three payments are in the note by now, so the empty text shows that both other modes keep
    // them out of the additional information.
    for (auto modo : {TDFeInformacoesDePagamento::eipNunca, TDFeInformacoesDePagamento::eipQuadro}) {
        danfe.ExibeCampoDePagamento = modo;
        EXPECT_EQ(danfe.ManterPagamentos(nfe), QString()) << int(modo);
    }
}

// Every piece in its place, and the document's line-break character turned into line breaks.
TEST_F(DanfeDocumento, InformacoesAdicionaisCompletas) {
    // Together with status 100 below, this type brings out both the protocol line at the start of
    // the box and the contingency sentence at its end.
    nfe.Ide.tpEmis = TRUVeTipoEmissao::teFSDA;
    nfe.procNFe().cStat = 100;
    nfe.procNFe().nProt = QStringLiteral("135240000123456");
    // No offset is given, so this is a local time, and it prints with the same clock reading on
    // any machine.
    nfe.procNFe().dhRecbto = QDateTime(QDate(2024, 5, 10), QTime(9, 5, 7));
    nfe.Dest.ISUF = QStringLiteral("200123456");
    TpagCollectionItem* p = nfe.pag.Add();
    p->tPag = TDFeFormaPagamento::fpPagamentoInstantaneo;
    p->vPag = Currency(99.9);
    referenciar(nfe, {Referencia::CTe, kChaveCTe});
    nfe.InfAdic.infAdFisco = QStringLiteral("Fisco diz");
    TobsFiscoCollectionItem* f = nfe.InfAdic.obsFisco.Add();
    f->xCampo = QStringLiteral("Regime");
    f->xTexto = QStringLiteral("Especial");
    TprocRefCollectionItem* pr = nfe.InfAdic.procRef.Add();
    pr->nProc = QStringLiteral("PROC-1");
    pr->indProc = TDFeIndicadorProcesso::ipJusticaFederal;
    TobsContCollectionItem* o = nfe.InfAdic.obsCont.Add();
    o->xCampo = QStringLiteral("Pedido");
    o->xTexto = QStringLiteral("778");
    // The "|" stands for a line break inside the taxpayer's own text and must be converted just
    // like those the component adds.
    nfe.InfAdic.infCpl = QStringLiteral("Linha 1|Linha 2");
    danfe.ExibeCampoDePagamento = TDFeInformacoesDePagamento::eipAdicionais;

    // The expected order is protocol, SUFRAMA, payments, references, tax authority text, its
    // observations, processes, taxpayer observations, complementary text and contingency. A blank
    // follows the break after each of the three observation and process lists, and the contingency
    // sentence joins straight onto "Linha 2" with no separator.
    EXPECT_EQ(danfe.ManterInformacoesDadosAdicionais(nfe),
              "PROTOCOLO DE AUTORIZAÇÃO DE USO: 135240000123456 10/05/2024 09:05:07" + S +
                  "INSCRIÇÃO SUFRAMA: 200123456" + S + "Pagamento(s): (PIX - Dinâmico R$99,90)" + S +
                  "CTe Ref.:(" + blocos(kChaveCTe) + ")" + S + "Fisco diz" + S + "Regime: Especial" + S +
                  " " + "PROCESSO OU ATO CONCESSÓRIO Nº: PROC-1 - ORIGEM: JUSTIÇA FEDERAL" + S + " " +
                  "Pedido: 778" + S + " " + "Linha 1" + S + "Linha 2" + kTecnico + S);

    // The component's own line-break character replaces "|", which then stays as it is.
    TRUVeNFe componente;
    // The configured character also governs the breaks the component adds itself: the contingency
    // sentence still ends in S although it is no longer closed by "|".
    componente.Configuracoes().WebServices().QuebradeLinha = QStringLiteral(";");
    TRUVeNFeDANFEClass ligado;
    ligado.SetRUVeNFe(&componente);
    TNFe curta;
    curta.Ide.tpEmis = TRUVeTipoEmissao::teSVCRS;
    curta.InfAdic.infAdFisco = QStringLiteral("A;B");
    curta.InfAdic.infCpl = QStringLiteral("C|D");
    // The ";" in "A;B" becomes S, another S parts the two texts, and the "|" in "C|D" is plain
    // text.
    EXPECT_EQ(ligado.ManterInformacoesDadosAdicionais(curta), "A" + S + "B" + S + "C|D" + kTecnico + S);

    // A blank break character (an empty ini key) breaks nothing rather than every character.
    componente.Configuracoes().WebServices().QuebradeLinha.clear();
    // Normal issue takes the contingency sentence out, leaving just the two free texts to compare.
    curta.Ide.tpEmis = TRUVeTipoEmissao::teNormal;
    // With a blank character even the break between the two texts disappears, so "A;B" and "C|D"
    // run together.
    EXPECT_EQ(ligado.ManterInformacoesDadosAdicionais(curta), QStringLiteral("A;BC|D"));
    curta.Det.Add()->infAdProd = QStringLiteral("x|y");
    // The leading S does not depend on the configured character, which is still blank here; the
    // "|" of the text stays for the same reason as above.
    EXPECT_EQ(ligado.ManterinfAdProd(curta, 0), S + "x|y");
    // The link is dropped while both objects still exist.
    ligado.SetRUVeNFe(nullptr);
}

TEST(DanfeDocumentoReal, NFeAutorizadaEmissaoNormal) {
    TNFe n;
    nfe_teste::ler(n, nfe_teste::fixture("nfe_layout4_com_prot.xml"));
    // Makes sure the file really holds an authorised note, so that the missing protocol below is
    // due to normal issue and not to the status.
    ASSERT_EQ(n.procNFe().cStat, 100);
    TRUVeNFeDANFEClass danfe;
    EXPECT_EQ(danfe.ManterProtocolo(n), QString());
    EXPECT_EQ(danfe.ManterContingencia(n), QString());
    // Empty under the default options even though the note has a payment, which appears as soon as
    // the mode is changed below.
    EXPECT_EQ(danfe.ManterInformacoesDadosAdicionais(n), QString());
    danfe.ExibeCampoDePagamento = TDFeInformacoesDePagamento::eipAdicionais;
    danfe.ExibeTotalTributosItem = true;
    EXPECT_EQ(danfe.ManterInformacoesDadosAdicionais(n), "Pagamento(s): (Dinheiro R$500,00)" + S);
    // A zero tax estimate prints nothing.
    EXPECT_EQ(danfe.ManterinfAdProd(n, 0), QString());
    EXPECT_EQ(danfe.ManterXProd(n, 0), QStringLiteral("UM PRODUTO TESTE QUALQUER"));
}

// The note's one text comes out alone, with no break after it, from a DANFE that has no component
// attached.
TEST(DanfeDocumentoReal, LeiauteAntigoComInformacaoDoFisco) {
    TNFe n;
    nfe_teste::ler(n, nfe_teste::fixture("2017nfe_antiga_v310.xml"));
    TRUVeNFeDANFEClass danfe;
    EXPECT_EQ(danfe.ManterInformacoesDadosAdicionais(n),
              QStringLiteral("SAIDA COM SUSPENSAO DO IPI CONFORME ART 29 DA LEI 10.637"));
}

// Offline issue adds the contingency sentence, again joined directly to the last line of the
// note's text, and the ";" set here gives the breaks.
TEST(DanfeDocumentoReal, NFCeEmitidaOffLine) {
    TNFe n;
    nfe_teste::ler(n, nfe_teste::fixture("nfce_com_qrcode.xml"));
    TRUVeNFe componente;
    componente.Configuracoes().WebServices().QuebradeLinha = QStringLiteral(";");
    TRUVeNFeDANFEClass danfe;
    danfe.SetRUVeNFe(&componente);
    EXPECT_EQ(danfe.ManterInformacoesDadosAdicionais(n), "11899318" + S + "422-JERK DIONNY" + S +
                                                             "CLIENTE RECUSOU INFORMAR CPF/CNPJ NO CUPOM" +
                                                             kTecnico + S);
    danfe.SetRUVeNFe(nullptr);

    TRUVeNFeDANFCEClass danfce;
    // Stops the test before the first payment is read if the list is not as expected.
    ASSERT_EQ(n.pag.Count(), 1);
    // A payment without a card group has no brand: the brand's blank stays.
    EXPECT_EQ(danfce.ManterDescricaoPagamentos(*n.pag[0]), QStringLiteral("Cartão de Débito  "));
}

// Each chosen part brings its own spacing: "Cartão de Crédito " + "Visa " + "- Aut: A1B2". Without
// an authorisation code that part vanishes altogether, whereas a missing brand still leaves its
// blank, and an empty selection gives an empty string.
TEST(DanfceClasse, DescricaoDoPagamento) {
    TpagCollectionItem cartao;
    cartao.tPag = TDFeFormaPagamento::fpCartaoCredito;
    cartao.tBand = TDFeBandeiraCartao::bcVisa;
    cartao.cAut = QStringLiteral("A1B2");
    TpagCollectionItem outro;
    outro.tPag = TDFeFormaPagamento::fpOutro;
    outro.xPag = QStringLiteral("Vale da casa");
    using D = TDescricaoPagamento;
    struct Caso {
        const TpagCollectionItem* pagto;
        TDescricaoPagamentos partes;
        QString esperado;
    } casos[] = {
        {&cartao, {D::icaTipo, D::icaBandeira}, QStringLiteral("Cartão de Crédito Visa ")},
        {&cartao,
         {D::icaTipo, D::icaBandeira, D::icaAutorizacao},
         QStringLiteral("Cartão de Crédito Visa - Aut: A1B2")},
        {&cartao, {D::icaAutorizacao}, QStringLiteral("- Aut: A1B2")},
        {&cartao, {}, QString()},
        {&outro, {D::icaTipo}, QStringLiteral("Vale da casa ")},
        {&outro, {D::icaAutorizacao}, QString()},
        {&outro, {D::icaBandeira}, QStringLiteral(" ")},
    };
    TRUVeNFeDANFCEClass danfce;
    for (const Caso& c : casos) {
        danfce.DescricaoPagamentos = c.partes;
        EXPECT_EQ(danfce.ManterDescricaoPagamentos(*c.pagto), c.esperado) << c.esperado.toStdString();
    }
    // The brand outside the named ones has a text of its own, so it must not be confused with a
    // payment that has no brand.
    cartao.tBand = TDFeBandeiraCartao::bcOutros;
    danfce.DescricaoPagamentos = {D::icaBandeira};
    EXPECT_EQ(danfce.ManterDescricaoPagamentos(cartao), QStringLiteral("Outros "));
}

// Two flags that are never on together: turning one on turns the other off, whichever was set
// first. Both may be off, as the last two checks show.
TEST(DanfceClasse, UmaOuDuasLinhasPorItem) {
    TRUVeNFeDANFCEClass danfce;
    danfce.SetImprimeEmDuasLinhas(true);
    danfce.SetImprimeEmUmaLinha(true);
    EXPECT_TRUE(danfce.ImprimeEmUmaLinha());
    EXPECT_FALSE(danfce.ImprimeEmDuasLinhas());
    danfce.SetImprimeEmDuasLinhas(true);
    EXPECT_FALSE(danfce.ImprimeEmUmaLinha());
    EXPECT_TRUE(danfce.ImprimeEmDuasLinhas());
    // Switching one off leaves the other as it is.
    danfce.SetImprimeEmUmaLinha(false);
    EXPECT_TRUE(danfce.ImprimeEmDuasLinhas());
    danfce.SetImprimeEmDuasLinhas(false);
    EXPECT_FALSE(danfce.ImprimeEmUmaLinha());
    EXPECT_FALSE(danfce.ImprimeEmDuasLinhas());
}

// The length without punctuation decides the form: fourteen characters give a CNPJ and eleven a
// CPF. Text already formatted comes back the same, and any other length, such as "123456" or an
// empty string, is returned untouched.
TEST(DanfeFormatos, CnpjOuCpf) {
    const struct {
        const char* entrada;
        const char* esperado;
    } casos[] = {
        {"11222333000181", "11.222.333/0001-81"},
        {"11.222.333/0001-81", "11.222.333/0001-81"},
        {"12345678909", "123.456.789-09"},
        // Letters count as the digits of the newer CNPJ.
        {"12ABC34501DE35", "12.ABC.345/01DE-35"},
        {"123456", "123456"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormatarCNPJouCPF(QString::fromUtf8(c.entrada)), QString::fromUtf8(c.esperado))
            << c.entrada;
}

} // namespace
