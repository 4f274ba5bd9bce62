/*
 * Turns a TCFe into XML text by walking its groups in document order and appending each to one
 * shared TGerador. GerarXml clears that generator, picks the layout version and builds a local
 * EscritorSat, which is passed down to the group methods; its completo() and versao() decide what
 * each form carries. Rule breaks collect in ListaDeAlertas while the writing goes on, and that
 * list decides the result. Writing also changes the model: each product's indRegra and the
 * signature's URI and indentation options are set on the way.
 */
#include "fiscal/sat/cfe_writer.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/xml_writer.h"
#include "fiscal/sat/campos_det.h"
#include "fiscal/sat/campos_emit.h"
#include "fiscal/sat/campos_ide.h"
#include "fiscal/sat/campos_imposto.h"
#include "fiscal/sat/campos_total.h"
#include "fiscal/sat/cfe_model.h"
#include "fiscal/sat/conversao_sat.h"
#include "platform/xml/xml_util.h"

namespace talvex::sat {

namespace cp = campos;
using talvex::dfe::conteudoInvalido;

namespace {

// Two decimals with a point whatever the locale: 0.1 becomes "0.10" and 0.07 stays "0.07".
QString versaoTexto(const Currency& v) {
    return QString::number(v.toDouble(), 'f', 2);
}

// Decides whether an optional group has content. One amount above zero is enough, so {0, 0, 0.01}
// gives true; only zeros or negatives give false.
bool algum(std::initializer_list<Currency> valores) {
    for (const Currency& v : valores)
        if (v > Currency())
            return true;
    return false;
}

} // namespace

bool deveGerarAssinatura(TRUVeTagAssinatura opcao, const TSignature& s) {
    return s.DeveGerar(opcao);
}

// Changes s as well as g: the URI and the indentation options set here stay on the signature after
// the call.
void anexarAssinatura(::TGerador& g, TSignature& s, const QString& chave) {
    s.URI = talvex::dfe::onlyDigits(chave);
    // The signature builds its text in a generator of its own, so the options have to be copied
    // before GerarXML runs; set later, they would not affect the text taken below.
    s.Gerador().Opcoes().IdentarXML = g.Opcoes().IdentarXML;
    s.Gerador().Opcoes().TamanhoIdentacao = g.Opcoes().TamanhoIdentacao;
    s.GerarXML();
    QString texto = s.Gerador().ArquivoFormatoXML;
    if (g.Opcoes().IdentarXML) {
        // The block stands inside the root: one level in, as the elements around it.
        const QString nivel(g.Opcoes().TamanhoIdentacao, QLatin1Char(' '));
        // Each line is shifted on its own, by 2 blanks when TamanhoIdentacao is 2. Empty pieces,
        // such as the one after a final line break, stay empty, so no line made only of blanks is
        // added.
        QStringList linhas = texto.split(QStringLiteral("\r\n"));
        for (QString& l : linhas)
            if (!l.isEmpty())
                l.prepend(nivel);
        texto = linhas.join(QStringLiteral("\r\n"));
    }
    g.wTexto(texto);
}

TCFeW::TCFeW(TCFe& ACFe) : FCFe(ACFe) {
    FGerador.FIgnorarTagNivel = QStringLiteral("|?xml version|CFe xmlns|infCFe versao|obsCont|obsFisco|");
}

TCFeW::~TCFeW() = default;

// Keeps only the digits of the ID: "CFe123" gives "123-cfe.xml", and an ID without digits gives
// just "-cfe.xml".
QString TCFeW::ObterNomeArquivo() const {
    return talvex::dfe::onlyDigits(FCFe.infCFe.ID) + QStringLiteral("-cfe.xml");
}

bool TCFeW::GerarXml(bool ApenasTagsAplicacao) {
    FGerador.ArquivoFormatoXML.clear();
    // About 700 characters per item: the document grows in place instead of being copied as it doubles.
    FGerador.ArquivoFormatoXML.reserve(4096 + 1024 * FCFe.Det.Count());
    FGerador.ArquivoFormatoTXT.clear();
    // The generator lives as long as the writer, so a repeated call has to start from an empty
    // list: alerts left from the previous run would make this one return false.
    FGerador.ListaDeAlertas.clear();
    // The complete form follows the rules of the layout it carries, as the reader does; the input form and
    // a sale made here (no layout yet) those of the sale data.
    const TInfCFe& inf = FCFe.infCFe;
    // With versao 0.08 and versaoDadosEnt 0.07, the complete form is written by 0.08 and the input
    // form by 0.07. While versao is still zero, both go by versaoDadosEnt.
    const Currency versao = !ApenasTagsAplicacao && inf.versao > Currency() ? inf.versao : inf.versaoDadosEnt;
    EscritorSat e(FGerador, talvex::dfe::versaoLayout(versao.toDouble()), ApenasTagsAplicacao);
    e.grupo(QStringLiteral("CFe"));
    GerarInfCFe(e);
    GerarSignature(e);
    e.fim(QStringLiteral("CFe"));
    return FGerador.ListaDeAlertas.isEmpty();
}

// The opening tag is one string with its attributes inside, while fim closes the group by the bare
// name. The input form carries versaoDadosEnt alone; the complete form puts versao before it and
// versaoSB and Id after it.
void TCFeW::GerarInfCFe(EscritorSat& e) {
    const TInfCFe& inf = FCFe.infCFe;
    QString tag = QStringLiteral("infCFe");
    if (e.completo())
        tag += QStringLiteral(" versao=\"%1\"").arg(versaoTexto(inf.versao));
    tag += QStringLiteral(" versaoDadosEnt=\"%1\"").arg(versaoTexto(inf.versaoDadosEnt));
    // versaoSB is padded with zeros to six digits, so 10203 becomes "010203"; a longer number is
    // not cut.
    if (e.completo())
        tag += QStringLiteral(" versaoSB=\"%1\" Id=\"%2\"")
                   .arg(QString::number(inf.versaoSB).rightJustified(6, QLatin1Char('0')),
                        valorDeAtributo(inf.ID));
    e.grupo(tag, QStringLiteral("A01"));
    GerarIde(e);
    GerarEmit(e);
    GerarDest(e);
    GerarEntrega(e);
    for (int i = 0; i < FCFe.Det.Count(); ++i)
        GerarDet(e, *FCFe.Det[i]);
    // One alert stands for the whole list, however many items are over the limit, and the loop
    // above has already written them all.
    if (FCFe.Det.Count() > cp::det::maximoItens)
        e.alerta(QStringLiteral("H02"), QStringLiteral("nItem"), cp::det::nItem.descricaoTexto(),
                 ocorrenciasDemais(cp::det::maximoItens));
    GerarTotal(e);
    GerarPgto(e);
    GerarInfAdic(e);
    // This is the document's own list, for layouts from versao008 on. Up to versao007,
    // GerarInfAdic writes InfAdic.obsFisco instead, so the two version tests have to be changed
    // together or a layout could get both lists or neither.
    if (e.completo() && e.versao() >= versao008)
        GerarObsFisco(e, FCFe.obsFisco, false);
    e.fim(QStringLiteral("infCFe"));
}

void TCFeW::GerarIde(EscritorSat& e) {
    const Tide& ide = FCFe.ide;
    e.grupo(QStringLiteral("ide"), QStringLiteral("B01"));
    e.campo(cp::ide::cUF, ide.cUF);
    // The state code is validated in the complete form alone; for the input form this test raises
    // nothing.
    if (e.completo() && !RUVeDFeUtil::ValidarCodigoUF(ide.cUF))
        e.alerta(cp::ide::cUF, conteudoInvalido());
    e.campo(cp::ide::cNF, ide.cNF);
    e.campo(cp::ide::mod, ide.modelo);
    e.campo(cp::ide::nserieSAT, ide.nserieSAT);
    e.campo(cp::ide::nCFe, ide.nCFe);
    e.campo(cp::ide::dEmi, QVariant(ide.dEmi()));
    e.campo(cp::ide::hEmi, QVariant(ide.hEmi()));
    e.campo(cp::ide::cDV, ide.cDV);
    e.campo(cp::ide::tpAmb, TpAmbToStr(ide.tpAmb));
    e.cnpj(cp::ide::CNPJ, ide.CNPJ);
    e.campo(cp::ide::signAC, ide.signAC);
    e.campo(cp::ide::assinaturaQRCODE, ide.assinaturaQRCODE);
    e.campo(cp::ide::numeroCaixa, ide.numeroCaixa);
    e.fim(QStringLiteral("ide"));
}

void TCFeW::GerarEmit(EscritorSat& e) {
    const TEmit& em = FCFe.Emit;
    e.grupo(QStringLiteral("emit"), QStringLiteral("C01"));
    e.cnpjCpf(cp::emitente::CNPJ, cp::emitente::CPF, em.CNPJ, true);
    e.campo(cp::emitente::xNome, em.xNome);
    e.campo(cp::emitente::xFant, em.xFant);
    // The address belongs to the complete form, so whatever EnderEmit holds has no effect on the
    // input form.
    if (e.completo()) {
        const TenderEmit& end = em.EnderEmit;
        e.grupo(QStringLiteral("enderEmit"), QStringLiteral("C05"));
        e.campo(cp::enderEmit::xLgr, end.xLgr);
        // AjustarTagNro is read from FOpcoes, the writer's own options. Those are separate from
        // FGerador.Opcoes(), which holds the indentation and blank trimming, so setting one does
        // not change the other.
        e.campo(cp::enderEmit::nro, RUVeDFeUtil::AjustarTagNro(FOpcoes.AjustarTagNro, end.nro));
        e.campo(cp::enderEmit::xCpl, end.xCpl);
        e.campo(cp::enderEmit::xBairro, end.xBairro);
        e.campo(cp::enderEmit::xMun, end.xMun);
        e.campo(cp::enderEmit::CEP, end.CEP);
        e.fim(QStringLiteral("enderEmit"));
    }
    // Checked as at least 12 characters, written trimmed: a registration without digits ("ISENTO") gives an
    // element with nothing in it and no alert.
    e.campo(cp::emitente::IE, talvex::dfe::onlyDigits(em.IE).leftJustified(12, QLatin1Char(' ')));
    // A blank IM leaves out cRegTribISSQN too, even when a regime is set. With IM filled,
    // RTISSNenhum still leaves the regime out.
    const bool temIM = !em.IM.trimmed().isEmpty();
    if (temIM)
        e.campo(cp::emitente::IM, em.IM);
    e.campo(cp::emitente::cRegTrib, RegTribToStr(em.cRegTrib).toInt());
    if (temIM && em.cRegTribISSQN != TRegTribISSQN::RTISSNenhum)
        e.campo(cp::emitente::cRegTribISSQN, sat::RegTribISSQNToStr(em.cRegTribISSQN).toInt());
    e.campo(cp::emitente::indRatISSQN, IndRatISSQNToStr(em.indRatISSQN));
    e.fim(QStringLiteral("emit"));
}

// The group is opened for each sale, even when the buyer is not identified; GerarEntrega, by
// contrast, writes nothing at all when the delivery data is empty.
void TCFeW::GerarDest(EscritorSat& e) {
    e.grupo(QStringLiteral("dest"), QStringLiteral("E01"));
    e.cnpjCpf(cp::dest::CNPJ, cp::dest::CPF, FCFe.Dest.CNPJCPF, false);
    e.campo(cp::dest::xNome, FCFe.Dest.xNome);
    e.fim(QStringLiteral("dest"));
}

void TCFeW::GerarEntrega(EscritorSat& e) {
    const TEntrega& ent = FCFe.Entrega;
    if (ent.Vazio())
        return;
    e.grupo(QStringLiteral("entrega"), QStringLiteral("G01"));
    e.campo(cp::entrega::xLgr, ent.xLgr);
    e.campo(cp::entrega::nro, RUVeDFeUtil::AjustarTagNro(FOpcoes.AjustarTagNro, ent.nro));
    e.campo(cp::entrega::xCpl, ent.xCpl);
    e.campo(cp::entrega::xBairro, ent.xBairro);
    e.campo(cp::entrega::xMun, ent.xMun);
    e.campo(cp::entrega::UF, ent.UF);
    // Checked in both forms, unlike cUF in GerarIde, but reached only when there is a delivery
    // address. A blank UF beside a filled street is therefore tested as well.
    if (!RUVeDFeUtil::ValidarUF(ent.UF))
        e.alerta(cp::entrega::UF, conteudoInvalido());
    e.fim(QStringLiteral("entrega"));
}

// The item is not const because GerarProd stores indRegra in it. The nItem attribute is the item's
// own number, not its position in Det, so any renumbering has to be done before writing.
void TCFeW::GerarDet(EscritorSat& e, TDetCollectionItem& item) {
    e.grupo(QStringLiteral("det nItem=\"%1\"").arg(item.nItem), QStringLiteral("H01"));
    GerarProd(e, item);
    GerarImposto(e, item);
    e.campo(cp::det::infAdProd, item.infAdProd);
    e.fim(QStringLiteral("det"));
}

void TCFeW::GerarProd(EscritorSat& e, TDetCollectionItem& item) {
    TProd& p = item.Prod;
    // Overwrites whatever was set or read before, on each run and in both forms: fuel gets
    // irTruncamento, other goods irArredondamento. EhCombustivel is thus the field to set, since a
    // change to indRegra alone is lost here.
    p.indRegra = p.EhCombustivel ? TindRegra::irTruncamento : TindRegra::irArredondamento;
    const bool desde010 = e.versao() >= versao010;
    e.grupo(QStringLiteral("prod"), QStringLiteral("I01"));
    e.campo(cp::prod::cProd, p.cProd);
    // From versao010 on, a blank code is written as "SEM GTIN"; older layouts receive the field as
    // it stands. The substitution is made in the text only, and p.cEAN keeps its value.
    if (desde010)
        e.campo(cp::prod::cEAN, p.cEAN.trimmed().isEmpty() ? QStringLiteral("SEM GTIN") : p.cEAN, 1);
    else
        e.campo(cp::prod::cEAN, p.cEAN);
    e.campo(cp::prod::xProd, p.xProd);
    e.campo(cp::prod::NCM, p.NCM, desde010 ? 1 : 0);
    e.campo(cp::prod::CEST, p.CEST);
    // Punctuation is dropped before the field is checked and written: "5.102" goes out as "5102".
    e.campo(cp::prod::CFOP, talvex::dfe::onlyDigits(p.CFOP));
    e.campo(cp::prod::uCom, p.uCom);
    e.campo(cp::prod::qCom, p.qCom);
    // Fuel takes this row with its type replaced by tcDe3; other goods use the row as declared.
    e.campo(p.EhCombustivel ? comTipo(cp::prod::vUnCom, TRUVeTipoCampo::tcDe3) : cp::prod::vUnCom, p.vUnCom);
    e.campo(cp::prod::vProd, p.vProd);
    e.campo(cp::prod::indRegra, IndRegraToStr(p.indRegra));
    e.campo(cp::prod::vDesc, p.vDesc);
    e.campo(cp::prod::vOutro, p.vOutro);
    e.campo(cp::prod::vItem, p.vItem);
    e.campo(cp::prod::vRatDesc, p.vRatDesc);
    e.campo(cp::prod::vRatAcr, p.vRatAcr);
    for (int i = 0; i < p.obsFiscoDet.Count(); ++i) {
        const TobsFiscoDetCollectionItem& o = *p.obsFiscoDet[i];
        // xCampoDet is part of the tag string and does not pass through campo, so its value has to
        // be prepared for an attribute by valorDeAtributo here.
        e.grupo(QStringLiteral("obsFiscoDet xCampoDet=\"%1\"").arg(valorDeAtributo(o.xCampoDet)),
                QStringLiteral("I18"));
        e.campo(cp::obsFiscoDet::xTextoDet, o.xTextoDet);
        e.fim(QStringLiteral("obsFiscoDet"));
    }
    e.campo(cp::prod::cANP, p.cANP);
    e.fim(QStringLiteral("prod"));
}

void TCFeW::GerarImposto(EscritorSat& e, const TDetCollectionItem& item) {
    const TImposto& imp = item.Imposto;
    e.grupo(QStringLiteral("imposto"), QStringLiteral("M01"));
    e.campo(cp::imposto::vItem12741, imp.vItem12741);
    // cNatOp alone chooses the tax: zero or less leads to ICMS, anything above to ISSQN, so an
    // item never carries both. ICMS data filled in an item with cNatOp 1 is not written.
    if (imp.ISSQN.cNatOp <= 0)
        GerarICMS(e, item);
    else
        GerarISSQN(e, item);
    GerarPIS(e, item);
    const TPISST& st = imp.PISST;
    if (algum({st.vBc, st.pPis, st.qBCProd, st.vAliqProd, st.vPIS})) {
        e.grupo(QStringLiteral("PISST"), QStringLiteral("R01"));
        // The quantity pair wins as soon as either of its amounts is above zero. With vBc 100 and
        // pPis 1.65 alone, vBC and pPIS are written; add qBCProd 10 and the group carries qBCProd
        // and vAliqProd instead. vPIS follows in both cases.
        if (st.vAliqProd + st.qBCProd > Currency()) {
            e.campo(cp::PISST::qBCProd, st.qBCProd);
            e.campo(cp::PISST::vAliqProd, st.vAliqProd);
        } else {
            e.campo(cp::PISST::vBC, st.vBc);
            e.campo(cp::PISST::pPIS, st.pPis);
        }
        e.campo(cp::PISST::vPIS, st.vPIS);
        e.fim(QStringLiteral("PISST"));
    }
    GerarCOFINS(e, item);
    const TCOFINSST& cst = imp.COFINSST;
    if (algum({cst.vBC, cst.pCOFINS, cst.qBCProd, cst.vAliqProd, cst.vCOFINS})) {
        e.grupo(QStringLiteral("COFINSST"), QStringLiteral("T01"));
        // Same choice as for PISST, made on this group's own amounts, so one may go by quantity
        // while the other goes by base and rate.
        if (cst.vAliqProd + cst.qBCProd > Currency()) {
            e.campo(cp::COFINSST::qBCProd, cst.qBCProd);
            e.campo(cp::COFINSST::vAliqProd, cst.vAliqProd);
        } else {
            e.campo(cp::COFINSST::vBC, cst.vBC);
            e.campo(cp::COFINSST::pCOFINS, cst.pCOFINS);
        }
        e.campo(cp::COFINSST::vCOFINS, cst.vCOFINS);
        e.fim(QStringLiteral("COFINSST"));
    }
    e.fim(QStringLiteral("imposto"));
}

void TCFeW::GerarICMS(EscritorSat& e, const TDetCollectionItem& item) {
    const TICMS& icms = item.Imposto.ICMS;
    e.grupo(QStringLiteral("ICMS"), QStringLiteral("N01"));
    // regimeDoGrupo, when set, wins over the emitter's regime. The one result feeds both grupoICMS
    // and the choice between CSOSN and CST below, so the group's name and the code inside it
    // follow the same regime.
    const TRegTrib regime = icms.regimeDoGrupo.value_or(FCFe.Emit.cRegTrib);
    const QString grupo = grupoICMS(regime, icms);
    // Without a group name the ICMS element is still opened and closed, with nothing in it.
    if (!grupo.isEmpty()) {
        e.grupo(grupo);
        e.campo(cp::ICMS::Orig, OrigToStr(icms.orig));
        if (regime == TRegTrib::RTSimplesNacional)
            e.campo(cp::ICMS::CSOSN, sat::CSOSNIcmsToStr(icms.CSOSN));
        else
            e.campo(cp::ICMS::CST, CSTICMSToStr(icms.CST));
        // In the other groups pICMS and vICMS are left out even when they are filled.
        if (grupo == QLatin1String("ICMS00") || grupo == QLatin1String("ICMSSN900")) {
            e.campo(cp::ICMS::pICMS, icms.pICMS);
            e.campo(cp::ICMS::vICMS, icms.vICMS);
        }
        e.fim(grupo);
    }
    e.fim(QStringLiteral("ICMS"));
}

namespace {

// PIS and COFINS share their groups and choices; only names, ids and a few sizes differ.
struct Contribuicao {
    const char* nome;
    const char* idGrupo;
    // GerarPIS and GerarCOFINS fill these by position. The six references share one type, so two
    // swapped entries would still compile and send an amount to the wrong element. The rows
    // referred to have to outlive the struct, which both callers keep static.
    const CampoSat& CST;
    const CampoSat& vBC;
    const CampoSat& aliquota;
    const CampoSat& valor;
    const CampoSat& qBCProd;
    const CampoSat& vAliqProd;
    const char* tagAliquota;
};

struct ValoresContribuicao {
    // Both the PIS and the COFINS code arrive here as a plain int, which is what lets one function
    // serve the two enums.
    int cst; // position among the 33 situations
    QString codigo;
    // The callers' braces follow this order: base, rate, value, quantity, rate per unit. All are
    // Currency, so a change of order here goes unnoticed by the compiler.
    Currency vBC, aliquota, valor, qBCProd, vAliqProd;
};

// Opens the contribution's group, then the one subgroup its situation calls for. valorAliq stands
// in for c.valor only in the Aliq group and qBCQtde for c.qBCProd only in the Qtde group; the Outr
// group uses the common rows.
void gerarContribuicao(EscritorSat& e, const Contribuicao& c, const ValoresContribuicao& v,
                       const CampoSat& valorAliq, const CampoSat& qBCQtde) {
    const QString nome = QString::fromLatin1(c.nome);
    using P = TCSTPis;
    // A COFINS position is read as a TCSTPis too, so both enums have to list their situations in
    // the same order; inserting one in a single enum would put codes in the wrong group.
    const P cst = static_cast<P>(v.cst);
    e.grupo(nome, QString::fromLatin1(c.idGrupo));
    QString grupo;
    switch (cst) {
    case P::pis01:
    case P::pis02:
    case P::pis05:
        // The assignment inside the call keeps the name for the fim after the switch. A new case
        // has to set grupo as well, or the subgroup would be closed under an empty name.
        e.grupo(grupo = nome + QStringLiteral("Aliq"));
        e.campo(c.CST, v.codigo);
        e.campo(c.vBC, v.vBC);
        e.campo(c.aliquota, v.aliquota);
        e.campo(valorAliq, v.valor);
        break;
    case P::pis03:
        e.grupo(grupo = nome + QStringLiteral("Qtde"));
        e.campo(c.CST, v.codigo);
        e.campo(qBCQtde, v.qBCProd);
        e.campo(c.vAliqProd, v.vAliqProd);
        e.campo(c.valor, v.valor);
        break;
    case P::pis04:
    case P::pis06:
    case P::pis07:
    case P::pis08:
    case P::pis09:
        // Only the code is written; amounts filled for these situations are dropped without an
        // alert, as they are in the SN group below.
        e.grupo(grupo = nome + QStringLiteral("NT"));
        e.campo(c.CST, v.codigo);
        break;
    case P::pis49:
        e.grupo(grupo = nome + QStringLiteral("SN"));
        e.campo(c.CST, v.codigo);
        break;
    // Takes each situation not named above, so a newly added one lands in the Outr group unless it
    // gets its own case.
    default: {
        grupo = nome + QStringLiteral("Outr");
        const bool porQuantidade = v.vAliqProd + v.qBCProd > Currency();
        // The alert id comes from the group's first letter: "Q01" gives "Q06" for PIS and "S01"
        // gives "S06" for COFINS. With vBC 100, a rate of 1.65 and qBCProd 10, the alert is raised
        // and only the quantity pair is written below.
        if (porQuantidade && v.aliquota + v.vBC > Currency())
            e.alerta(QString::fromLatin1(c.idGrupo).left(1) + QStringLiteral("06"), grupo,
                     nome + QStringLiteral(" Outras Operações"),
                     QStringLiteral("As TAG <vBC> e <%1> não podem ser informadas em conjunto com as TAG "
                                    "<qBCProd> e <vAliqProd>")
                         .arg(QLatin1String(c.tagAliquota)));
        e.grupo(grupo);
        e.campo(c.CST, v.codigo);
        if (porQuantidade) {
            e.campo(c.qBCProd, v.qBCProd);
            e.campo(c.vAliqProd, v.vAliqProd);
        } else {
            e.campo(c.vBC, v.vBC);
            e.campo(c.aliquota, v.aliquota);
        }
        e.campo(c.valor, v.valor);
        break;
    }
    }
    e.fim(grupo);
    e.fim(nome);
}

} // namespace

void TCFeW::GerarPIS(EscritorSat& e, const TDetCollectionItem& item) {
    const TPIS& p = item.Imposto.PIS;
    static const Contribuicao pis{"PIS",         "Q01",         cp::PIS::CST,     cp::PIS::vBC,
                                  cp::PIS::pPIS, cp::PIS::vPIS, cp::PIS::qBCProd, cp::PIS::vAliqProd,
                                  "pPIS"};
    // Variants of the common rows with their own sizes, for the Aliq value and the Qtde quantity;
    // elsewhere PIS keeps the sizes of the rows in the struct above.
    static constexpr CampoSat vPISAliq = comTamanho(cp::PIS::vPIS, 1, 15);
    static constexpr CampoSat qBCQtde = comTamanho(cp::PIS::qBCProd, 1, 16);
    gerarContribuicao(e, pis, {int(p.CST), CSTPISToStr(p.CST), p.vBC, p.pPIS, p.vPIS, p.qBCProd, p.vAliqProd},
                      vPISAliq, qBCQtde);
}

void TCFeW::GerarCOFINS(EscritorSat& e, const TDetCollectionItem& item) {
    const TCOFINS& c = item.Imposto.COFINS;
    static const Contribuicao cofins{"COFINS",
                                     "S01",
                                     cp::COFINS::CST,
                                     cp::COFINS::vBC,
                                     cp::COFINS::pCOFINS,
                                     cp::COFINS::vCOFINS,
                                     cp::COFINS::qBCProd,
                                     cp::COFINS::vAliqProd,
                                     "pCOFINS"};
    // COFINS has no size variants, so the common rows are passed again as the last two arguments.
    gerarContribuicao(
        e, cofins, {int(c.CST), CSTCOFINSToStr(c.CST), c.vBC, c.pCOFINS, c.vCOFINS, c.qBCProd, c.vAliqProd},
        cp::COFINS::vCOFINS, cp::COFINS::qBCProd);
}

void TCFeW::GerarISSQN(EscritorSat& e, const TDetCollectionItem& item) {
    const TISSQN& iss = item.Imposto.ISSQN;
    // Reached only when cNatOp is above zero. grupoLido keeps a group that has no amount above
    // zero; without that flag such a group is skipped, and the item then has neither ICMS nor
    // ISSQN.
    if (!iss.grupoLido && !algum({iss.vDeducISSQN, iss.vBC, iss.vAliq, iss.vISSQN}))
        return;
    e.grupo(QStringLiteral("ISSQN"), QStringLiteral("U01"));
    e.campo(cp::ISSQN::vDeducISSQN, iss.vDeducISSQN);
    e.campo(cp::ISSQN::vBC, iss.vBC);
    e.campo(cp::ISSQN::vAliq, iss.vAliq);
    e.campo(cp::ISSQN::vISSQN, iss.vISSQN);
    e.campo(cp::ISSQN::cMunFG, iss.cMunFG);
    // Zero counts as not informed and is not validated, so this check adds no alert for it.
    if (iss.cMunFG != 0 && !RUVeDFeUtil::ValidarMunicipio(iss.cMunFG))
        e.alerta(cp::ISSQN::cMunFG, conteudoInvalido());
    e.campo(cp::ISSQN::cListServ, iss.cListServ);
    // The list is consulted only when the option is on and the code is not blank. "14.01" is
    // looked up as 1401; a text without digits makes toInt fail and raises the alert without a
    // lookup.
    if (FOpcoes.ValidarListaServicos && !iss.cListServ.trimmed().isEmpty()) {
        bool ok = false;
        const int n = talvex::dfe::onlyDigits(iss.cListServ).toInt(&ok);
        if (!ok || !RUVeDFeUtil::ValidarListaServicos(n))
            e.alerta(cp::ISSQN::cListServ, conteudoInvalido());
    }
    e.campo(cp::ISSQN::cServTribMun, iss.cServTribMun);
    e.campo(cp::ISSQN::cNatOp, iss.cNatOp);
    e.campo(cp::ISSQN::indIncFisc, IndIncentivoToStr(iss.indIncFisc));
    e.fim(QStringLiteral("ISSQN"));
}

void TCFeW::GerarTotal(EscritorSat& e) {
    const TTotal& t = FCFe.Total;
    e.grupo(QStringLiteral("total"), QStringLiteral("W01"));
    const TICMSTot& icms = t.ICMSTot;
    // Totals per tax appear in the complete form only, and only with some amount above zero. vCFe,
    // DescAcrEntr and vCFeLei12741 are handled in both forms.
    if (e.completo() && algum({icms.vICMS, icms.vProd, icms.vDesc, icms.vPIS, icms.vCOFINS, icms.vPISST,
                               icms.vCOFINSST, icms.vOutro})) {
        e.grupo(QStringLiteral("ICMSTot"), QStringLiteral("W02"));
        e.campo(cp::ICMSTot::vICMS, icms.vICMS);
        e.campo(cp::ICMSTot::vProd, icms.vProd);
        e.campo(cp::ICMSTot::vDesc, icms.vDesc);
        e.campo(cp::ICMSTot::vPIS, icms.vPIS);
        e.campo(cp::ICMSTot::vCOFINS, icms.vCOFINS);
        e.campo(cp::ICMSTot::vPISST, icms.vPISST);
        e.campo(cp::ICMSTot::vCOFINSST, icms.vCOFINSST);
        e.campo(cp::ICMSTot::vOutro, icms.vOutro);
        e.fim(QStringLiteral("ICMSTot"));
    }
    e.campo(cp::total::vCFe, t.vCFe);
    const TISSQNtot& iss = t.ISSQNtot;
    if (e.completo() && algum({iss.vBC, iss.vISS, iss.vPIS, iss.vCOFINS, iss.vPISST, iss.vCOFINSST})) {
        e.grupo(QStringLiteral("ISSQNtot"), QStringLiteral("W12"));
        e.campo(cp::ISSQNtot::vBC, iss.vBC);
        e.campo(cp::ISSQNtot::vISS, iss.vISS);
        e.campo(cp::ISSQNtot::vPIS, iss.vPIS);
        e.campo(cp::ISSQNtot::vCOFINS, iss.vCOFINS);
        e.campo(cp::ISSQNtot::vPISST, iss.vPISST);
        e.campo(cp::ISSQNtot::vCOFINSST, iss.vCOFINSST);
        e.fim(QStringLiteral("ISSQNtot"));
    }
    const TDescAcrEntr& d = t.DescAcrEntr;
    // The discount or surcharge on the subtotal. One amount above zero opens the group, and both
    // fields are then handed to campo.
    if (algum({d.vDescSubtot, d.vAcresSubtot})) {
        e.grupo(QStringLiteral("DescAcrEntr"), QStringLiteral("W19"));
        e.campo(cp::DescAcrEntr::vDescSubtot, d.vDescSubtot);
        e.campo(cp::DescAcrEntr::vAcresSubtot, d.vAcresSubtot);
        e.fim(QStringLiteral("DescAcrEntr"));
    }
    e.campo(cp::total::vCFeLei12741, t.vCFeLei12741);
    e.fim(QStringLiteral("total"));
}

void TCFeW::GerarPgto(EscritorSat& e) {
    const TMPCollection& pg = FCFe.Pagto;
    e.grupo(QStringLiteral("pgto"), QStringLiteral("WA01"));
    // Raised once, before the rows, and it does not shorten the list: the loop below writes each
    // payment, including those over the limit.
    if (pg.Count() > cp::pgto::maximoMP)
        e.alerta(QStringLiteral("WA02"), QStringLiteral("MP"),
                 QStringLiteral("Grupo de informações sobre Pagamento"),
                 ocorrenciasDemais(cp::pgto::maximoMP));
    for (int i = 0; i < pg.Count(); ++i) {
        const TMPCollectionItem& mp = *pg[i];
        e.grupo(QStringLiteral("MP"), QStringLiteral("WA02"));
        e.campo(cp::MP::cMP, CodigoMPToStr(mp.cMP));
        e.campo(cp::MP::vMP, mp.vMP);
        e.campo(cp::MP::cAdmC, mp.cAdmC);
        e.campo(cp::MP::cAut, mp.cAut);
        e.fim(QStringLiteral("MP"));
    }
    e.campo(cp::pgto::vTroco, pg.vTroco);
    e.fim(QStringLiteral("pgto"));
}

void TCFeW::GerarInfAdic(EscritorSat& e) {
    const TInfAdic& inf = FCFe.InfAdic;
    // Rows in InfAdic.obsFisco are enough to open the group even when the complement is blank.
    if (inf.infCpl.trimmed().isEmpty() && inf.obsFisco.Count() == 0)
        return;
    e.grupo(QStringLiteral("infAdic"), QStringLiteral("Z01"));
    {
        // The complement keeps its blanks: the receipt lays it out with them.
        struct Restaurar {
            bool& opcao;
            // Holds the value found before the option is switched off. The destructor puts it back
            // when the block ends, also if an exception leaves it, so the texts written after
            // infCpl, and later documents from this writer, follow the caller's setting again.
            bool antes;
            ~Restaurar() { opcao = antes; }
        } r{FGerador.Opcoes().RetirarEspacos, FGerador.Opcoes().RetirarEspacos};
        FGerador.Opcoes().RetirarEspacos = false;
        e.campo(cp::infAdic::infCpl, inf.infCpl);
    }
    // Counterpart of the test in GerarInfCFe; these rows stand inside infAdic, so they have to
    // come before its fim.
    if (e.completo() && e.versao() <= versao007)
        GerarObsFisco(e, inf.obsFisco, true);
    e.fim(QStringLiteral("infAdic"));
}

// Writes either list: the flag selects the field rows and the group id, while limits and layout of
// the element are shared.
void TCFeW::GerarObsFisco(EscritorSat& e, const TobsFiscoCollection& lista, bool dentroDeInfAdic) {
    const CampoSat xCampo = dentroDeInfAdic ? cp::obsFisco::xCampoInfAdic : cp::obsFisco::xCampo;
    const CampoSat xTexto = dentroDeInfAdic ? cp::obsFisco::xTextoInfAdic : cp::obsFisco::xTexto;
    const QString idGrupo = dentroDeInfAdic ? QStringLiteral("Z03") : QStringLiteral("ZA01");
    // The rows' own version bound is the document list's; inside infAdic the list is the older layouts'.
    EscritorSat semVersao(e.gerador(), versao010, e.apenasTagsAplicacao());
    if (lista.Count() > cp::obsFisco::maximo)
        e.alerta(idGrupo, QStringLiteral("obsFisco"), QStringLiteral("Grupo do campo de uso livre do Fisco"),
                 ocorrenciasDemais(cp::obsFisco::maximo));
    for (int i = 0; i < lista.Count(); ++i) {
        const TobsFiscoCollectionItem& o = *lista[i];
        const QString campo = o.xCampo.trimmed();
        // xCampo is an attribute, so campo never checks it and its length is tested here by hand,
        // after trimming. At most one of the two alerts is raised per row, and the element is
        // written in either case, with an empty attribute if there is no name.
        if (campo.size() > xCampo.max)
            e.alerta(xCampo, QStringLiteral("Tamanho maior que o máximo permitido"));
        else if (campo.isEmpty())
            e.alerta(xCampo, QStringLiteral("Nenhum valor informado"));
        e.grupo(QStringLiteral("obsFisco xCampo=\"%1\"").arg(valorDeAtributo(campo)), idGrupo);
        semVersao.campo(xTexto, o.xTexto);
        e.fim(QStringLiteral("obsFisco"));
    }
}

// Has to run after infCFe is closed and before CFe is, since the block is appended at the
// generator's current end. The option comes from FOpcoes, the URI from the digits of the
// document's ID.
void TCFeW::GerarSignature(EscritorSat& e) {
    if (deveGerarAssinatura(FOpcoes.GerarTagAssinatura, FCFe.signature()))
        anexarAssinatura(FGerador, FCFe.signature(), FCFe.infCFe.ID);
}

} // namespace talvex::sat
