// The infAdic, infIntermed, exporta, compra and cana groups: writing and reading.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/campos_infadic.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_model_servicos.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"
#include "platform/base/convert_error.h"

using T = TRUVeTipoCampo;
namespace f = talvex::nfe::campos;
using namespace RUVeNFeConversao;

namespace {
// Ends in a blank because the callers append the limit, giving for example "... Máximo 10".
const QString maximoInfAdic = QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ");
// Blanks alone count as empty, so a field holding "  " does not open a group.
bool preenchido(const QString& s) {
    return !s.trimmed().isEmpty();
}
} // namespace

// Returns nullptr when both texts are blank and the three lists are empty; one filled member is
// enough to open the group. The lists are built while the group is open, so their alerts come up
// in the same order as their elements: obsCont, obsFisco, procRef.
TNFeXmlWriter::Node TNFeXmlWriter::GerarInfAdic() {
    const TInfAdic& a = FNFe->InfAdic;
    if (!preenchido(a.infAdFisco) && !preenchido(a.infCpl) && a.obsCont.Count() == 0 &&
        a.obsFisco.Count() == 0 && a.procRef.Count() == 0)
        return nullptr;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("infAdic"));
    no.campo(f::infAdic::infAdFisco, a.infAdFisco);
    no.campo(f::infAdic::infCpl, a.infCpl);
    no.anexar(GerarObsCont());
    no.anexar(GerarObsFisco());
    no.anexar(GerarProcRef());
    return no.fechar();
}

// Builds one observation for both GerarObsCont and GerarObsFisco, which differ in the tag, the
// description of the text element and the idCampo. That id is used for the alerts about the xCampo
// attribute; the text element brings its own description in cTexto.
TNFeXmlWriter::Node TNFeXmlWriter::gerarObservacao(const QString& tag, const QString& idCampo,
                                                   const talvex::dfe::Campo& cTexto, const QString& xCampo,
                                                   const QString& xTexto) {
    talvex::dfe::GrupoWriter no(*this, tag);
    // The field name goes as stored: the layout keys observations by it.
    no.no()->SetAttribute(QStringLiteral("xCampo"), xCampo);
    const QString dCampo = QStringLiteral("Identificação do Campo");
    // Emptiness and length are judged on the trimmed name: a name of blanks gets the "no value"
    // alert, 20 characters pass and 21 get the length alert. Neither branch leaves the method.
    const QString campo = xCampo.trimmed();
    if (campo.isEmpty())
        wAlerta(idCampo, QStringLiteral("xCampo"), dCampo, QStringLiteral("Nenhum valor informado"));
    else if (campo.size() > 20)
        wAlerta(idCampo, QStringLiteral("xCampo"), dCampo,
                QStringLiteral("Tamanho maior que o máximo permitido"));
    no.campo(cTexto, xTexto);
    return no.fechar();
}

// Gives one node per entry in list order, and an empty result for an empty list, which adds
// nothing to infAdic.
TNFeXmlWriter::Nodes TNFeXmlWriter::GerarObsCont() {
    Nodes r;
    const TobsContCollection& l = FNFe->InfAdic.obsCont;
    for (int i = 0; i < l.Count(); ++i)
        r.push_back(gerarObservacao(QStringLiteral("obsCont"), QStringLiteral("ZO5"), f::obsCont::xTexto,
                                    l[i]->xCampo, l[i]->xTexto));
    // The limit is reported, not enforced by cutting: ten entries pass without an alert, while
    // twelve raise one alert for the whole list and all twelve nodes are still in the result.
    if (l.Count() > 10)
        wAlerta(QStringLiteral("Z04"), QStringLiteral("obsCont"),
                QStringLiteral("Observações de interesse do Contribuite"),
                maximoInfAdic + QStringLiteral("10"));
    return r;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarObsFisco() {
    Nodes r;
    const TobsFiscoCollection& l = FNFe->InfAdic.obsFisco;
    for (int i = 0; i < l.Count(); ++i)
        r.push_back(gerarObservacao(QStringLiteral("obsFisco"), QStringLiteral("ZO8"), f::obsFisco::xTexto,
                                    l[i]->xCampo, l[i]->xTexto));
    // Tested after the loop, so the alerts about single entries come before the one about the
    // count.
    if (l.Count() > 10)
        wAlerta(QStringLiteral("Z07"), QStringLiteral("obsFisco"),
                QStringLiteral("Observações de interesse do Fisco"), maximoInfAdic + QStringLiteral("10"));
    return r;
}

// Each process becomes a group with its number, the code of its origin and, where one is set, the
// type of act.
TNFeXmlWriter::Nodes TNFeXmlWriter::GerarProcRef() {
    Nodes r;
    const TprocRefCollection& l = FNFe->InfAdic.procRef;
    for (int i = 0; i < l.Count(); ++i) {
        const TprocRefCollectionItem& pr = *l[i];
        talvex::dfe::GrupoWriter no(*this, QStringLiteral("procRef"));
        no.campo(f::procRef::nProc, pr.nProc);
        no.campo(f::procRef::indProc, IndicadorProcessoToStr(pr.indProc));
        // The enumeration has a value for "none", which must not reach the XML as a code, so the
        // element is skipped instead.
        if (pr.tpAto != TtpAto::taNenhum)
            no.campo(f::procRef::tpAto, tpAtoToStr(pr.tpAto));
        r.push_back(no.fechar());
    }
    if (l.Count() > 100)
        wAlerta(QStringLiteral("Z10"), QStringLiteral("procRef"),
                QStringLiteral("Observações de interesse do Fisco"), maximoInfAdic + QStringLiteral("100"));
    return r;
}

// FVersao holds the layout as a whole number, 310 for 3.10 and 400 for 4.00. Below 400 the group
// is dropped even when its fields are filled; from 400 on, one of the two fields is enough to open
// it.
TNFeXmlWriter::Node TNFeXmlWriter::GerarInfIntermed() {
    const TinfIntermed& i = FNFe->infIntermed;
    if (FVersao < 400 || (!preenchido(i.CNPJ) && !preenchido(i.idCadIntTran)))
        return nullptr;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("infIntermed"));
    no.campo(f::infIntermed::CNPJ, i.CNPJ);
    no.campo(f::infIntermed::idCadIntTran, i.idCadIntTran);
    return no.fechar();
}

// The model holds two generations of the same facts, and the layout version picks the pair that is
// both tested and written. At 400 with just UFembarq filled the result is nullptr, because the
// older pair is not looked at.
TNFeXmlWriter::Node TNFeXmlWriter::GerarExporta() {
    const TExporta& e = FNFe->exporta;
    const bool v310 = FVersao >= 310;
    // Both branches are members of the same constant object, so the reference binds to the chosen
    // member without a copy.
    const QString& uf = v310 ? e.UFSaidaPais : e.UFembarq;
    const QString& local = v310 ? e.xLocExporta : e.xLocEmbarq;
    // Decided by state and place alone; xLocDespacho by itself does not open the group.
    if (!preenchido(uf) && !preenchido(local))
        return nullptr;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("exporta"));
    const talvex::dfe::Campo& cUF = v310 ? f::exporta::UFSaidaPais : f::exporta::UFEmbarq;
    no.uf(cUF, uf);
    no.campo(v310 ? f::exporta::xLocExporta : f::exporta::xLocEmbarq, local);
    // The dispatch place belongs to the newer layout, so it has no counterpart in the older pair.
    if (v310)
        no.campo(f::exporta::xLocDespacho, e.xLocDespacho);
    return no.fechar();
}

// One filled reference of the three opens the group; with all three blank there is no element.
TNFeXmlWriter::Node TNFeXmlWriter::GerarCompra() {
    const TCompra& c = FNFe->compra;
    if (!preenchido(c.xNEmp) && !preenchido(c.xPed) && !preenchido(c.xCont))
        return nullptr;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("compra"));
    no.campo(f::compra::xNEmp, c.xNEmp);
    no.campo(f::compra::xPed, c.xPed);
    no.campo(f::compra::xCont, c.xCont);
    return no.fechar();
}

// Opened by the harvest, the reference month or an entry in either list. Totals and amounts do not
// count in this test, so a Tcana that holds nothing but numbers gives nullptr.
TNFeXmlWriter::Node TNFeXmlWriter::GerarCana() {
    const Tcana& c = FNFe->cana;
    if (!preenchido(c.safra) && !preenchido(c.ref) && c.fordia.Count() == 0 && c.deduc.Count() == 0)
        return nullptr;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("cana"));
    // Left out when empty, as they always were; the authority names the group it refuses.
    no.campo(f::cana::safra, c.safra, 0);
    no.campo(f::cana::ref, c.ref, 0);
    // The schema fixes the order of the elements: the days stand between ref and the quantity
    // totals, the deductions between those totals and the amounts. Moving either call would make
    // the document fail schema validation.
    no.anexar(GerarForDia());
    no.campo(f::cana::qTotMes, c.qTotMes);
    no.campo(f::cana::qTotAnt, c.qTotAnt);
    no.campo(f::cana::qTotGer, c.qTotGer);
    no.anexar(GerarDeduc());
    // The field writer is handed a double, so the Currency amounts are converted here at the last
    // moment; the model keeps them as Currency.
    no.campo(f::cana::vFor, c.vFor.toDouble());
    no.campo(f::cana::vTotDed, c.vTotDed.toDouble());
    no.campo(f::cana::vLiqFor, c.vLiqFor.toDouble());
    return no.fechar();
}

// The day is an attribute of forDia and the quantity a child element. The attribute is a plain
// number without padding, so day 5 gives dia="5".
TNFeXmlWriter::Nodes TNFeXmlWriter::GerarForDia() {
    Nodes r;
    const TForDiaCollection& l = FNFe->cana.fordia;
    for (int i = 0; i < l.Count(); ++i) {
        talvex::dfe::GrupoWriter no(*this, QStringLiteral("forDia"));
        no.no()->SetAttribute(QStringLiteral("dia"), QString::number(l[i]->dia));
        no.campo(f::forDia::qtde, l[i]->qtde);
        r.push_back(no.fechar());
    }
    // One entry per day of the longest month: 31 pass, and a 32nd raises the alert without being
    // dropped.
    if (l.Count() > 31)
        wAlerta(QStringLiteral("ZC04"), QStringLiteral("forDia"),
                QStringLiteral("Grupo de Fornecimento diário de cana"), maximoInfAdic + QStringLiteral("31"));
    return r;
}

// Writes the deductions in list order; their sum, vTotDed, is written by GerarCana from its own
// field and is not worked out here.
TNFeXmlWriter::Nodes TNFeXmlWriter::GerarDeduc() {
    Nodes r;
    const TDeducCollection& l = FNFe->cana.deduc;
    for (int i = 0; i < l.Count(); ++i) {
        talvex::dfe::GrupoWriter no(*this, QStringLiteral("deduc"));
        no.campo(f::deduc::xDed, l[i]->xDed);
        no.campo(f::deduc::vDed, l[i]->vDed.toDouble());
        r.push_back(no.fechar());
    }
    if (l.Count() > 10)
        wAlerta(QStringLiteral("ZC10"), QStringLiteral("deduc"),
                QStringLiteral("Grupo de Deduções – Taxas e Contribuições"),
                maximoInfAdic + QStringLiteral("10"));
    return r;
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

using namespace talvex::dfe;

namespace {
// A template because the two observation lists are unrelated classes that merely offer the same
// Clear and New.
template <class Lista>
void lerObservacoes(const TRUVeXmlNode* ANode, const char* tag, const Campo& cTexto, Lista& lista) {
    // Emptied first so that reading a second document into the same object does not add to the old
    // entries.
    lista.Clear();
    for (const TRUVeXmlNode* o : talvex::dfe::filhos(ANode, tag)) {
        auto* item = lista.New();
        // Without the attribute the entry is kept, with xCampo as New left it.
        if (const TRUVeXmlAttribute* a = o->Attributes().Items(QStringLiteral("xCampo")))
            item->xCampo = a->Content();
        item->xTexto = texto(o, cTexto);
    }
}
} // namespace

// A null node means the group is absent, and the method returns before touching anything: values
// and lists already in the model stay. With a node present the texts are overwritten and the three
// lists replaced.
void TNFeXmlReader::LerInfAdic(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TInfAdic& a = FNFe->InfAdic;
    a.infAdFisco = texto(ANode, f::infAdic::infAdFisco);
    a.infCpl = texto(ANode, f::infAdic::infCpl);
    lerObservacoes(ANode, "obsCont", f::obsCont::xTexto, a.obsCont);
    lerObservacoes(ANode, "obsFisco", f::obsFisco::xTexto, a.obsFisco);
    a.procRef.Clear();
    for (const TRUVeXmlNode* pr : talvex::dfe::filhos(ANode, "procRef")) {
        TprocRefCollectionItem* item = a.procRef.New();
        bool ok = false;
        item->nProc = texto(pr, f::procRef::nProc);
        item->indProc = StrToIndicadorProcesso(ok, texto(pr, f::procRef::indProc));
        item->tpAto = StrTotpAto(ok, texto(pr, f::procRef::tpAto));
    }
}

// Takes the fields whatever the layout version; the version test is made when writing, in
// GerarInfIntermed.
void TNFeXmlReader::LerInfIntermed(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    FNFe->infIntermed.CNPJ = texto(ANode, f::infIntermed::CNPJ);
    FNFe->infIntermed.idCadIntTran = texto(ANode, f::infIntermed::idCadIntTran);
}

// Reads both generations of fields without a version test, so the model shows what the XML held
// and GerarExporta makes the choice later.
void TNFeXmlReader::LerExporta(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TExporta& e = FNFe->exporta;
    e.UFembarq = texto(ANode, f::exporta::UFEmbarq);
    e.xLocEmbarq = texto(ANode, f::exporta::xLocEmbarq);
    e.UFSaidaPais = texto(ANode, f::exporta::UFSaidaPais);
    e.xLocExporta = texto(ANode, f::exporta::xLocExporta);
    e.xLocDespacho = texto(ANode, f::exporta::xLocDespacho);
}

void TNFeXmlReader::LerCompra(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    FNFe->compra.xNEmp = texto(ANode, f::compra::xNEmp);
    FNFe->compra.xPed = texto(ANode, f::compra::xPed);
    FNFe->compra.xCont = texto(ANode, f::compra::xCont);
}

// Scalars come first, then the days, then the deductions. The order matters when a day is refused:
// the scalars and the earlier days are then already in the model, while the deductions have not
// been touched.
void TNFeXmlReader::LerCana(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    Tcana& c = FNFe->cana;
    c.safra = texto(ANode, f::cana::safra);
    c.ref = texto(ANode, f::cana::ref);
    c.qTotMes = decimal(ANode, f::cana::qTotMes);
    c.qTotAnt = decimal(ANode, f::cana::qTotAnt);
    c.qTotGer = decimal(ANode, f::cana::qTotGer);
    c.vFor = talvex::dfe::valor(ANode, f::cana::vFor);
    c.vTotDed = talvex::dfe::valor(ANode, f::cana::vTotDed);
    c.vLiqFor = talvex::dfe::valor(ANode, f::cana::vLiqFor);
    c.fordia.Clear();
    for (const TRUVeXmlNode* f : talvex::dfe::filhos(ANode, "forDia")) {
        TForDiaCollectionItem* item = c.fordia.New();
        // A day without its attribute is a broken supply line, refused like a day that is no number.
        const TRUVeXmlAttribute* a = f->Attributes().Items(QStringLiteral("dia"));
        // A missing attribute becomes an empty text, which toInt refuses like any other text that
        // is no number. " 7 " is trimmed and gives 7; "7a" and "" end in the exception, the latter
        // with '' in its message.
        const QString dia = a ? a->Content().trimmed() : QString();
        bool ok = false;
        item->dia = dia.toInt(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(dia));
        // The loop variable f hides the namespace alias as an ordinary name, but before :: the
        // compiler considers just namespaces, types and templates. So the first f is the node and
        // f::forDia still reaches the field descriptions.
        item->qtde = talvex::dfe::decimal(f, f::forDia::qtde);
    }
    c.deduc.Clear();
    for (const TRUVeXmlNode* d : talvex::dfe::filhos(ANode, "deduc")) {
        TDeducCollectionItem* item = c.deduc.New();
        item->xDed = texto(d, f::deduc::xDed);
        item->vDed = talvex::dfe::valor(d, f::deduc::vDed);
    }
}
