/*
 * Builds a TNFe in memory and looks at the XML and alerts a writer makes from it. preencher sets
 * the header, issuer and recipient; itemTotaisEPagamento can then add one item, its totals and a
 * payment to the same model. xml turns a writer's document into a string and grupo cuts one
 * element out of it for comparison with literal text. The helpers that take a writer need GerarXml
 * to have run first.
 */
#pragma once

// A small, valid NF-e 4.00 model and helpers to look at what the writer makes of it.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_model_servicos.h"
#include "fiscal/nfe/nfe_writer.h"

#include <QRegularExpression>

namespace nfe_teste {

// The setting is assigned through the reference that TimeZoneConfGlobal returns and is not put
// back here, so later tests in the same process see tzPCN too. Tests that expect a fixed offset
// such as -03:00 call this first.
inline void fusoPCN() {
    RUVeDFeUtil::TimeZoneConfGlobal() = {TTimeZoneModoDeteccao::tzPCN, QString()};
}

// Issuer in Sao Paulo (valid CNPJ, IE and city codes), a Brazilian company as recipient.
inline void preencher(TNFe& n, double versao = 4.00, int modelo = 55) {
    using namespace RUVeNFeConversao;
    n.infNFe.Versao = versao;
    TIde& ide = n.Ide;
    // A city code begins with its state code: 35 in 3550308, and 43 in the recipient's 4307609.
    // Change state and city together.
    ide.cUF = 35;
    ide.cNF = 12345678;
    ide.natOp = QStringLiteral("VENDA");
    ide.modelo = modelo;
    ide.serie = 1;
    ide.nNF = 30;
    ide.dEmi = QDateTime(QDate(2024, 5, 10), QTime(14, 30, 0));
    ide.tpNF = TTipoNFe::tnSaida;
    ide.idDest = TDFeDestinoOperacao::doInterna;
    ide.cMunFG = 3550308;
    ide.tpImp = talvex::dfe::TRUVeTipoImpressao::tiRetrato;
    ide.tpEmis = TRUVeTipoEmissao::teNormal;
    ide.tpAmb = TRUVeTipoAmbiente::taProducao;
    ide.finNFe = TDFeFinalidadeNFe::fnNormal;
    ide.indFinal = TDFeConsumidorFinal::cfConsumidorFinal;
    ide.indPres = TDFePresencaComprador::pcPresencial;
    ide.procEmi = TRUVeProcessoEmissao::peAplicativoContribuinte;
    ide.verProc = QStringLiteral("Talvex 1.0");

    TEmit& e = n.Emit;
    e.CNPJCPF = QStringLiteral("58716523000119");
    e.xNome = QStringLiteral("FIMATEC TEXTIL LTDA");
    e.IE = QStringLiteral("112006603110");
    e.CRT = TDFeCRT::crtRegimeNormal;
    e.EnderEmit.xLgr = QStringLiteral("RUA DOS PATRIOTAS");
    e.EnderEmit.nro = QStringLiteral("897");
    e.EnderEmit.xBairro = QStringLiteral("IPIRANGA");
    e.EnderEmit.cMun = 3550308;
    e.EnderEmit.xMun = QStringLiteral("SAO PAULO");
    e.EnderEmit.UF = QStringLiteral("SP");
    // The postal code is a number, so its leading zero is dropped; written as 04207040 it would be
    // an octal literal.
    e.EnderEmit.CEP = 4207040;

    TDest& d = n.Dest;
    d.CNPJCPF = QStringLiteral("02536490000170");
    d.xNome = QStringLiteral("CLIENTE DE TESTE LTDA");
    d.indIEDest = TindIEDest::inNaoContribuinte;
    d.EnderDest.xLgr = QStringLiteral("AV TESTE");
    d.EnderDest.nro = QStringLiteral("10");
    d.EnderDest.xBairro = QStringLiteral("CENTRO");
    d.EnderDest.cMun = 4307609;
    d.EnderDest.xMun = QStringLiteral("ESTANCIA VELHA");
    d.EnderDest.UF = QStringLiteral("RS");
    d.EnderDest.CEP = 93260000;
}

inline QString xml(TRUVeXmlWriter& w) {
    return QString::fromUtf8(w.Document().Xml()).trimmed();
}

// The first element of that name, tags included; empty when the writer left it out.
inline QString grupo(const QString& xml, const QString& tag) {
    // The lookahead wants a space, > or / after the name, so "det" does not match "<detPag>". The
    // lazy part stops at the first closing tag, and the option lets it run across line breaks. The
    // tag goes into the pattern unescaped and must be a plain name.
    const QRegularExpression re(QStringLiteral("<%1(?=[ >/])[^>]*(/>|>.*?</%1>)").arg(tag),
                                QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(xml);
    return m.hasMatch() ? m.captured(0) : QString();
}

// One alert that contains the text is enough; the comparison is case-sensitive.
inline bool temAlerta(TRUVeXmlWriter& w, const QString& trecho) {
    for (const QString& a : w.ListaDeAlertas())
        if (a.contains(trecho))
            return true;
    return false;
}

// One goods item with ICMS, IPI, PIS, PIS-ST and COFINS, the totals that match it and a cash payment: the
// rest of a document the official schema accepts.
inline TDetCollectionItem* itemTotaisEPagamento(TNFe& n) {
    using namespace RUVeNFeConversao;
    // The item stays in n.Det; its pointer is returned so that a caller can alter it before
    // writing.
    TDetCollectionItem* d = n.Det.New();
    d->Prod.nItem = 1;
    d->Prod.cProd = QStringLiteral("1");
    d->Prod.cEAN = QStringLiteral("SEM GTIN");
    d->Prod.cEANTrib = QStringLiteral("SEM GTIN");
    d->Prod.xProd = QStringLiteral("CAMISETA");
    d->Prod.NCM = QStringLiteral("61091000");
    d->Prod.CFOP = QStringLiteral("6102");
    d->Prod.uCom = QStringLiteral("UN");
    d->Prod.qCom = 2;
    d->Prod.vUnCom = 50;
    d->Prod.vProd = 100;
    d->Prod.uTrib = QStringLiteral("UN");
    d->Prod.qTrib = 2;
    d->Prod.vUnTrib = 50;
    TImposto& i = d->Imposto;
    i.ICMS.CST = TCSTIcms::cst00;
    // Each tax is base times rate: 100 at 12% gives 12, at 5% gives 5, at 1.65% gives 1.65. A
    // change here must be carried into the totals below.
    i.ICMS.vBC = 100;
    i.ICMS.pICMS = 12;
    i.ICMS.vICMS = 12;
    i.IPI.CST = TDFeCstIpi::ipi50;
    i.IPI.vBC = 100;
    i.IPI.pIPI = 5;
    i.IPI.vIPI = 5;
    i.PIS.vBC = 100;
    i.PIS.pPIS = 1.65;
    i.PIS.vPIS = 1.65;
    i.COFINS.vBC = 100;
    i.COFINS.pCOFINS = 7.6;
    i.COFINS.vCOFINS = 7.6;
    i.PISST.vBc = 100;
    i.PISST.pPis = 1;
    i.PISST.vPIS = 1;
    i.PISST.indSomaPISST = TIndSomaPISST::ispPISSTNaoCompoe;
    TICMSTot& t = n.Total.ICMSTot;
    t.vBC = 100;
    t.vICMS = 12;
    t.vProd = 100;
    t.vIPI = 5;
    t.vPIS = 1.65;
    t.vCOFINS = 7.6;
    // 100 of goods plus 5 of IPI. The 1 of PIS-ST stays out because of ispPISSTNaoCompoe, and the
    // payment below repeats the 105.
    t.vNF = 105;
    n.Total.retTrib.vRetPIS = 0.65;
    TpagCollectionItem* p = n.pag.New();
    p->tPag = TDFeFormaPagamento::fpDinheiro;
    p->vPag = 105;
    return d;
}

} // namespace nfe_teste
