// The items (det) with their product block and the groups inside it: writing.

#include "components/ruve_validador.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/campos_det.h"
#include "fiscal/nfe/campos_infadic.h"
#include "fiscal/nfe/nfe_imposto_outros.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_model_servicos.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_valores.h"
#include "fiscal/nfe/nfe_writer.h"
#include "platform/xml/xml_util.h"

using namespace RUVeNFeConversao;
using T = TRUVeTipoCampo;
namespace f = talvex::nfe::campos;
using talvex::dfe::onlyDigits;

using namespace talvex::nfe::valores;

namespace {

// The label shared by the alerts on too many entries; it is used for several lists, not just for
// the items.
const QString numeroDoItem = QStringLiteral("Numero do item");

// Builds the text for a list over its limit: maximoDoItem(990) ends in "Máximo 990". The caller
// makes the comparison.
QString maximoDoItem(int limite) {
    return QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
           QString::number(limite);
}

// The day after which an empty GTIN must be sent as "SEM GTIN".
const QDate inicioSemGTIN(2018, 12, 1);
// Both written and recognised: gerarGTIN puts it in and validarGTIN lets it pass, so the two must
// share this constant.
const QString semGTIN = QStringLiteral("SEM GTIN");
// Takes the place of the first product's name in test documents of model 65.
const QString descricaoHomologacao =
    QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");

} // namespace

// Builds one det node per item, in list order. The order of the calls is the order of the elements
// in the XML, which the layout fixes, so a new field has to go in at its proper place. The parts
// find their data again through the index i, so the list must not change while this runs.
TNFeXmlWriter::Nodes TNFeXmlWriter::GerarDet() {
    Nodes r;
    const TDetCollection& lista = FNFe->Det;
    for (int i = 0; i < lista.Count(); ++i) {
        const TDetCollectionItem& item = *lista[i];
        talvex::dfe::GrupoWriter det(*this, QStringLiteral("det"));
        // The number held by the item, not i + 1: a document read with gaps in its numbering keeps
        // them.
        det.no()->SetAttribute(QStringLiteral("nItem"), QString::number(item.Prod.nItem));
        det.anexar(GerarProd(i));
        det.anexar(GerarImposto(i));
        // The percentage alone decides; with zero here a returned IPI amount is not written.
        if (item.pDevol > Currency(0))
            det.anexar(GerarImpostoDevol(i));
        det.campo(f::det::infAdProd, item.infAdProd);
        // May be a null node, when neither observation has a text.
        det.anexar(GerarObsItem(i));
        det.campo(f::det::vItem, item.vItem.toDouble());
        det.anexar(talvex::nfe::reforma::GerarDFeReferenciado(*this, item.DFeReferenciado));
        r.push_back(det.fechar());
    }
    // Checked once after the loop, so 991 items give a single alert and all of their nodes are
    // still returned.
    if (lista.Count() > 990)
        wAlerta(QStringLiteral("H02"), QStringLiteral("nItem"), numeroDoItem, maximoDoItem(990));
    return r;
}

// Changes the caller's string, and so the model, when a barcode is missing. It has to run before
// the field is written and checked.
void TNFeXmlWriter::gerarGTIN(QString& gtin) {
    const QDate emissao = FNFe->Ide.dEmi.date();
    // The comparison is strict: an issue date of 1 December 2018 leaves the code empty, 2 December
    // turns it into "SEM GTIN". An invalid date or a version below 400 also leaves it as it is.
    if ((FVersao >= 400) && gtin.trimmed().isEmpty() && emissao.isValid() && emissao > inicioSemGTIN)
        gtin = semGTIN;
}

// Reports a malformed barcode under the id and tag given, so that both barcode fields can use it.
// It does not alter the value, which by then has been written.
void TNFeXmlWriter::validarGTIN(const QString& gtin, const char* id, const char* tag,
                                const QString& descricao) {
    // Neither an empty field nor the agreed text is a number to check; without this each item
    // lacking a barcode would be passed to the validator.
    if (gtin.isEmpty() || gtin == semGTIN)
        return;
    const QString erro = TRUVeValidador::ValidarGTIN(gtin);
    if (!erro.isEmpty())
        wAlerta(QLatin1String(id), QLatin1String(tag), descricao, erro);
}

// Writes the product block in layout order. It works on the model itself and not on a copy: both
// barcodes and the product name may be changed on the way, and these changes remain after the XML
// is built.
TNFeXmlWriter::Node TNFeXmlWriter::GerarProd(int i) {
    TDetCollectionItem& item = *FNFe->Det[i];
    TProd& prod = item.Prod;
    const bool v400 = (FVersao >= 400);
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("prod"));

    no.campo(f::prod::cProd, prod.cProd);
    const QString dEAN = QStringLiteral("Código de Barra do Item");
    // Fill in, write, check: in this order the XML holds the replaced value, and the check sees
    // the same text that was written.
    gerarGTIN(prod.cEAN);
    no.campo(f::prod::cEAN, prod.cEAN);
    validarGTIN(prod.cEAN, "I03", "cEAN", dEAN);
    no.campo(f::prod::cBarra, prod.cBarra);
    // Goes by the item's number, not its place in the list. All three conditions are needed; a
    // test document of another model keeps its own product name. The original name is lost from
    // the model.
    if (prod.nItem == 1 && FNFe->Ide.tpAmb == TRUVeTipoAmbiente::taHomologacao && FNFe->Ide.modelo == 65)
        prod.xProd = descricaoHomologacao;
    no.campo(f::prod::xProd, prod.xProd);
    // The last argument is the minimum occurrence, so the field is required from version 200 on
    // and optional before.
    no.campo(f::prod::NCM, prod.NCM, (FVersao >= 200) ? 1 : 0);
    no.anexar(GerarNVE(i));

    // Only the digits count: "28.038.00" becomes "2803800", and a value made of separators alone
    // is treated as empty.
    const QString cest = onlyDigits(prod.CEST);
    if (v400) {
        // The scale indicator and the maker's CNPJ depend on this code, so they are dropped with
        // it even when they are filled.
        if (!cest.isEmpty()) {
            no.campo(f::prod::CEST, cest);
            no.campo(f::prod::indEscala, IndEscalaToStr(prod.indEscala));
            no.campo(f::prod::CNPJFab, prod.CNPJFab);
        }
        no.campo(f::prod::cBenef, prod.cBenef);
        no.anexar(GerarCredPresumido(i));
    } else {
        // Older layouts know the field under another id and do not require it, hence a changed
        // copy of its description.
        no.campo(f::prod::CEST.comId("I05w").obrigatorio(false), cest);
    }
    no.campo(f::prod::tpCredPresIBSZFM, TpCredPresIBSZFMToStr(prod.tpCredPresIBSZFM));
    no.campo(f::prod::EXTIPI, prod.EXTIPI);
    // Separators are removed here and not in the model: "5.102" is written as "5102".
    no.campo(f::prod::CFOP, onlyDigits(prod.CFOP));
    no.campo(f::prod::uCom, prod.uCom);
    no.campo(f::prod::qCom, prod.qCom.toDouble());
    no.campo(f::prod::vUnCom.comTipo(FormatoValor10ou4, 21), prod.vUnCom);
    no.campo(f::prod::vProd, prod.vProd.toDouble());
    const QString dEANTrib = QStringLiteral("Código de Barra do Item Tributação");
    gerarGTIN(prod.cEANTrib);
    no.campo(f::prod::cEANTrib, prod.cEANTrib);
    validarGTIN(prod.cEANTrib, "I12", "cEANTrib", dEANTrib);
    no.campo(f::prod::cBarraTrib, prod.cBarraTrib);
    no.campo(f::prod::uTrib, prod.uTrib);
    no.campo(f::prod::qTrib, prod.qTrib.toDouble());
    no.campo(f::prod::vUnTrib.comTipo(FormatoValor10ou4, 21), prod.vUnTrib);
    no.campo(f::prod::vFrete, prod.vFrete.toDouble());
    no.campo(f::prod::vSeg, prod.vSeg.toDouble());
    no.campo(f::prod::vDesc, prod.vDesc.toDouble());
    no.campo(f::prod::vOutro, prod.vOutro.toDouble());
    // Versions below 200 get no indTot element at all.
    if ((FVersao >= 200))
        no.campo(f::prod::indTot, IndicadorTotalToStr(prod.IndTot));
    // Only a yes is written; both "no" and "not stated" leave the element out.
    if (v400 && prod.indBemMovelUsado == TIndicadorEx::tieSim)
        no.campo(f::prod::indBemMovelUsado, QStringLiteral("1"));
    // The import and export groups come before the order fields, and tracking after them: this is
    // the sequence of the layout, not a grouping by subject.
    no.anexar(GerarDI(i));
    no.anexar(GerarDetExport(i));
    no.campo(f::prod::xPed, prod.xPed);
    // Letters and separators in the customer's item number are dropped, so "000-010" goes out as
    // "000010".
    no.campo(f::prod::nItemPed, onlyDigits(prod.nItemPed));
    no.campo(f::prod::nFCI, prod.nFCI);
    if (v400)
        no.anexar(GerarRastro(i));
    // Called for each item: the four methods return null or an empty list when the product has no
    // such data, so no test is needed here.
    no.anexar(GerarVeicProd(i));
    no.anexar(GerarMed(i));
    no.anexar(GerarArma(i));
    no.anexar(GerarComb(i));
    const QString dRECOPI = QStringLiteral("Número do RECOPI");
    no.campo(f::prod::nRECOPI, prod.nRECOPI);
    // The number is optional, so only a filled one is checked. The alert comes in addition to the
    // field, which has been written already.
    if (!prod.nRECOPI.trimmed().isEmpty() && !RUVeDFeUtil::ValidarRECOPI(prod.nRECOPI))
        wAlerta(QStringLiteral("L109"), QStringLiteral("nRECOPI"), dRECOPI, talvex::dfe::conteudoInvalido());
    return no.fechar();
}

// Returns one gCred node per entry; an empty list gives no nodes. Called from version 400 on only,
// which is tested by GerarProd and not here.
TNFeXmlWriter::Nodes TNFeXmlWriter::GerarCredPresumido(int i) {
    Nodes r;
    const TCredPresumidoCollection& lista = FNFe->Det[i]->Prod.CredPresumido;
    for (const auto& c : lista) {
        talvex::dfe::GrupoWriter no(*this, QStringLiteral("gCred"));
        no.campo(f::gCred::cCredPresumido, c->cCredPresumido);
        // A setting of the writer chooses the precision: the description's own format when it is
        // on, otherwise two decimals with a maximum of 5.
        if (FpUsar_tcDe4)
            no.campo(f::gCred::pCredPresumido, c->pCredPresumido);
        else
            no.campo(f::gCred::pCredPresumido.comTipo(T::tcDe2, 5), c->pCredPresumido);
        no.campo(f::gCred::vCredPresumido, c->vCredPresumido);
        r.push_back(no.fechar());
    }
    // A fifth entry raises the alert, but its node is in the result like the others.
    if (lista.Count() > 4)
        wAlerta(QStringLiteral("I05g"), QStringLiteral("gCred"),
                QStringLiteral("Quantidade de Documento Fiscal"), maximoDoItem(4));
    return r;
}

// Builds either kind of observation; the caller supplies the group name, the alert id and the text
// field. Without a text there is no node, even if xCampo is filled.
TNFeXmlWriter::Node TNFeXmlWriter::gerarObs(const TobsItem& obs, const char* grupo, const char* idCampo,
                                            const talvex::dfe::Campo& cTexto) {
    if (obs.xTexto.isEmpty())
        return nullptr;
    talvex::dfe::GrupoWriter no(*this, QLatin1String(grupo));
    const QString campo = obs.xCampo.trimmed();
    const QString dCampo = QStringLiteral("Identificação do Campo");
    // The length is judged without surrounding spaces: 20 characters pass, 21 raise the alert. It
    // is tested by hand because xCampo is an attribute and so does not go through campo.
    if (campo.size() > 20)
        wAlerta(QLatin1String(idCampo), QStringLiteral("xCampo"), dCampo,
                QStringLiteral("Tamanho maior que o máximo permitido"));
    else if (campo.isEmpty())
        wAlerta(QLatin1String(idCampo), QStringLiteral("xCampo"), dCampo,
                QStringLiteral("Nenhum valor informado"));
    no.no()->SetAttribute(QStringLiteral("xCampo"), obs.xCampo);
    no.campo(cTexto, obs.xTexto);
    return no.fechar();
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarObsContItem(int i) {
    // The text field is given the id used for item observations, so that its alerts point to the
    // right place.
    return gerarObs(FNFe->Det[i]->obsCont, "obsCont", "VA03", f::obsCont::xTexto.comId("VA04"));
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarObsFiscoItem(int i) {
    return gerarObs(FNFe->Det[i]->obsFisco, "obsFisco", "VA06", f::obsFisco::xTexto.comId("VA07"));
}

// Puts both observations in one wrapper. The test comes first so that an item with neither does
// not get an empty obsItem; with just one, the other call returns null.
TNFeXmlWriter::Node TNFeXmlWriter::GerarObsItem(int i) {
    const TDetCollectionItem& item = *FNFe->Det[i];
    if (item.obsCont.xTexto.isEmpty() && item.obsFisco.xTexto.isEmpty())
        return nullptr;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("obsItem"));
    no.anexar(GerarObsContItem(i));
    no.anexar(GerarObsFiscoItem(i));
    return no.fechar();
}

// Import, export and tracking.

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarNVE(int i) {
    Nodes r;
    const TNVECollection& lista = FNFe->Det[i]->Prod.NVE;
    const talvex::dfe::Campo& c = f::prod::NVE;
    for (const auto& e : lista) {
        // Uses escreverCampo directly, as the elements are returned as a list and have no group of
        // their own. It can yield null, which must not get into the list.
        Node no = talvex::dfe::escreverCampo(*this, c, e->NVE);
        if (no)
            r.push_back(std::move(no));
        // Checked whether or not a node was made, on the value as it stands in the model.
        if (!RUVeDFeUtil::ValidarNVE(e->NVE))
            talvex::dfe::alertaCampo(*this, c, talvex::dfe::conteudoInvalido());
    }
    // The limit, id and tag come from the field description, so a change there carries over to
    // this alert.
    if (lista.Count() > c.ocorrenciasMax)
        wAlerta(c.idTexto(), c.tagTexto(), numeroDoItem, maximoDoItem(c.ocorrenciasMax));
    return r;
}

// Returns one DI node per import declaration. It loops by index because GerarAdi needs the
// position j to find the additions of the same declaration.
TNFeXmlWriter::Nodes TNFeXmlWriter::GerarDI(int i) {
    Nodes r;
    const TDICollection& lista = FNFe->Det[i]->Prod.DI;
    const bool v300 = (FVersao >= 300);
    for (int j = 0; j < lista.Count(); ++j) {
        const TDICollectionItem& di = *lista[j];
        talvex::dfe::GrupoWriter no(*this, QStringLiteral("DI"));
        no.campo(f::DI::nDI, di.nDi);
        no.campo(f::DI::dDI, di.dDi);
        no.campo(f::DI::xLocDesemb, di.xLocDesemb);
        const QString dUF = QStringLiteral("Sigla da UF onde ocorreu o Desembaraço Aduaneiro");
        no.campo(f::DI::UFDesemb, di.UFDesemb);
        // The state of clearance is checked even when empty, whereas UFTerceiro further down is
        // checked only when filled.
        if (!RUVeDFeUtil::ValidarUF(di.UFDesemb))
            wAlerta(QStringLiteral("I22"), QStringLiteral("UFDesemb"), dUF, talvex::dfe::conteudoInvalido());
        no.campo(f::DI::dDesemb, di.dDesemb);
        // Transport, surcharge and intermediary were added to the layout together, so older
        // versions go straight from the clearance date to the exporter.
        if (v300) {
            no.campo(f::DI::tpViaTransp, TipoViaTranspToStr(di.tpViaTransp));
            // By sea the surcharge is due, so a zero is still written.
            const int occAFRMM = di.tpViaTransp == TDFeTipoViaTransp::tvMaritima ? 1 : 0;
            no.campo(f::DI::vAFRMM, di.vAFRMM.toDouble(), occAFRMM);
            no.campo(f::DI::tpIntermedio, TipoIntermedioToStr(di.tpIntermedio));
            no.anexar(AddNodeCNPJCPF(f::DI::CNPJ, f::DI::CPF, di.CNPJ, false, true));
            const QString dTerceiro = QStringLiteral("Sigla da UF");
            no.campo(f::DI::UFTerceiro, di.UFTerceiro);
            // A third party is not always involved, so an empty state is no error here.
            if (!di.UFTerceiro.isEmpty() && !RUVeDFeUtil::ValidarUF(di.UFTerceiro))
                wAlerta(QStringLiteral("I23e"), QStringLiteral("UFTerceiro"), dTerceiro,
                        talvex::dfe::conteudoInvalido());
        }
        no.campo(f::DI::cExportador, di.cExportador);
        no.anexar(GerarAdi(i, j));
        r.push_back(no.fechar());
    }
    if (lista.Count() > 100)
        wAlerta(QStringLiteral("I18"), QStringLiteral("DI"), numeroDoItem, maximoDoItem(100));
    return r;
}

// Returns the additions of declaration j of item i. Both indexes must be valid, as they are used
// without a test.
TNFeXmlWriter::Nodes TNFeXmlWriter::GerarAdi(int i, int j) {
    Nodes r;
    const TAdiCollection& lista = FNFe->Det[i]->Prod.DI[j]->adi;
    for (const auto& a : lista) {
        talvex::dfe::GrupoWriter no(*this, QStringLiteral("adi"));
        no.campo(f::adi::nAdicao, a->nAdicao);
        no.campo(f::adi::nSeqAdic, a->nSeqAdi);
        no.campo(f::adi::cFabricante, a->cFabricante);
        no.campo(f::adi::vDescDI, a->vDescDI.toDouble());
        const QString dDraw = QStringLiteral("Número do Drawback");
        no.campo(f::adi::nDraw, a->nDraw);
        // A drawback number is optional: blank text is not checked, filled text must have a valid
        // form.
        if (!a->nDraw.trimmed().isEmpty() && !RUVeDFeUtil::ValidarDrawback(a->nDraw))
            wAlerta(QStringLiteral("I29a"), QStringLiteral("nDraw"), dDraw, talvex::dfe::conteudoInvalido());
        r.push_back(no.fechar());
    }
    // The limit holds for each declaration separately, not for the item as a whole.
    if (lista.Count() > 999)
        wAlerta(QStringLiteral("I25"), QStringLiteral("adi"), numeroDoItem, maximoDoItem(999));
    return r;
}

// Returns one detExport node per entry, each with a nested exportInd where there is data for it.
TNFeXmlWriter::Nodes TNFeXmlWriter::GerarDetExport(int i) {
    Nodes r;
    const TdetExportCollection& lista = FNFe->Det[i]->Prod.detExport;
    for (const auto& e : lista) {
        talvex::dfe::GrupoWriter no(*this, QStringLiteral("detExport"));
        const QString dDraw = QStringLiteral("Número do Drawback");
        no.campo(f::detExport::nDraw, e->nDraw);
        if (!e->nDraw.trimmed().isEmpty() && !RUVeDFeUtil::ValidarDrawback(e->nDraw))
            wAlerta(QStringLiteral("I51"), QStringLiteral("nDraw"), dDraw, talvex::dfe::conteudoInvalido());
        // Decides over the nested group by its two identifiers. An entry with just a drawback
        // number gets none, and a quantity without an identifier is not written.
        if (!e->nRE.isEmpty() || !e->chNFe.isEmpty()) {
            talvex::dfe::GrupoWriter ind(*this, QStringLiteral("exportInd"));
            const QString dRE = QStringLiteral("Número do Registro de Exportação");
            ind.campo(f::exportInd::nRE, e->nRE);
            if (!RUVeDFeUtil::ValidarNRE(e->nRE))
                wAlerta(QStringLiteral("I53"), QStringLiteral("nRE"), dRE, talvex::dfe::conteudoInvalido());
            // The access key may be stored with spaces or dots; written and checked is the same
            // string of digits.
            const QString chave = onlyDigits(e->chNFe);
            const QString dChave = QStringLiteral("Chave de acesso das NF-e referenciadas");
            ind.campo(f::exportInd::chNFe, chave);
            if (!RUVeDFeUtil::ValidarChave(chave))
                wAlerta(QStringLiteral("I54"), QStringLiteral("chNFe"), dChave,
                        talvex::dfe::conteudoInvalido());
            ind.campo(f::exportInd::qExport, e->qExport.toDouble());
            // The inner group has to be closed and attached before the outer one is closed below.
            no.anexar(ind.fechar());
        }
        r.push_back(no.fechar());
    }
    if (lista.Count() > 500)
        wAlerta(QStringLiteral("I50"), QStringLiteral("detExport"), numeroDoItem, maximoDoItem(500));
    return r;
}

// Returns one node per lot. There is no version test here: GerarProd calls this from version 400
// on only.
TNFeXmlWriter::Nodes TNFeXmlWriter::GerarRastro(int i) {
    Nodes r;
    const TRastroCollection& lista = FNFe->Det[i]->Prod.rastro;
    for (const auto& e : lista) {
        talvex::dfe::GrupoWriter no(*this, QStringLiteral("rastro"));
        no.campo(f::rastro::nLote, e->nLote);
        no.campo(f::rastro::qLote, e->qLote.toDouble());
        no.campo(f::rastro::dFab, e->dFab);
        no.campo(f::rastro::dVal, e->dVal);
        no.campo(f::rastro::cAgreg, e->cAgreg);
        r.push_back(no.fechar());
    }
    // Exactly 500 lots pass; the alert starts with the 501st.
    if (lista.Count() > 500)
        wAlerta(QStringLiteral("I80"), QStringLiteral("rastro"), numeroDoItem, maximoDoItem(500));
    return r;
}

// Vehicles, medicines and arms.

TNFeXmlWriter::Node TNFeXmlWriter::GerarVeicProd(int i) {
    const TveicProd& v = FNFe->Det[i]->Prod.veicProd;
    // The chassis number is the key of the group. With blank text, spaces included, the other
    // vehicle fields are ignored and no node is made.
    if (v.chassi.trimmed().isEmpty())
        return nullptr;
    const bool v200 = (FVersao >= 200);
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("veicProd"));
    no.campo(f::veicProd::tpOp, tpOPToStr(v.tpOP));
    no.campo(f::veicProd::chassi, v.chassi);
    no.campo(f::veicProd::cCor, v.cCor);
    no.campo(f::veicProd::xCor, v.xCor);
    no.campo(f::veicProd::pot, v.pot);
    // Below version 200 the same value has another element name, CM3. Only the tag is changed on a
    // copy of the description; CMT and CMKG are handled the same way.
    no.campo(v200 ? f::veicProd::cilin : f::veicProd::cilin.comTag("CM3"), v.Cilin);
    no.campo(f::veicProd::pesoL, v.pesoL);
    no.campo(f::veicProd::pesoB, v.pesoB);
    no.campo(f::veicProd::nSerie, v.nSerie);
    no.campo(f::veicProd::tpComb, v.tpComb);
    no.campo(f::veicProd::nMotor, v.nMotor);
    no.campo(v200 ? f::veicProd::CMT : f::veicProd::CMT.comTag("CMKG"), v.CMT);
    no.campo(f::veicProd::dist, v.dist);
    no.campo(f::veicProd::anoMod, v.anoMod);
    no.campo(f::veicProd::anoFab, v.anoFab);
    no.campo(f::veicProd::tpPint, v.tpPint);
    no.campo(f::veicProd::tpVeic, v.tpVeic);
    no.campo(f::veicProd::espVeic, v.espVeic);
    no.campo(f::veicProd::VIN, v.VIN);
    no.campo(f::veicProd::condVeic, CondicaoVeiculoToStr(v.condVeic));
    no.campo(f::veicProd::cMod, v.cMod);
    // These three fields do not exist in the older layout, where cMod is the last element.
    if (v200) {
        no.campo(f::veicProd::cCorDENATRAN, v.cCorDENATRAN);
        no.campo(f::veicProd::lota, v.lota);
        no.campo(f::veicProd::tpRest, v.tpRest);
    }
    return no.fechar();
}

// Returns one med node per medicine, with one of two sets of fields depending on the version. The
// set not used remains in the model and is not reported.
TNFeXmlWriter::Nodes TNFeXmlWriter::GerarMed(int i) {
    Nodes r;
    const TMedCollection& lista = FNFe->Det[i]->Prod.med;
    const bool v400 = (FVersao >= 400);
    for (const auto& m : lista) {
        talvex::dfe::GrupoWriter no(*this, QStringLiteral("med"));
        // The lot and date fields left out here have their place in the rastro group, which is
        // written from the same version on.
        if (v400) {
            no.campo(f::med::cProdANVISA, m->cProdANVISA);
            no.campo(f::med::xMotivoIsencao, m->xMotivoIsencao);
        } else {
            no.campo(f::med::nLote, m->nLote);
            no.campo(f::med::qLote, m->qLote.toDouble());
            no.campo(f::med::dFab, m->dFab);
            no.campo(f::med::dVal, m->dVal);
        }
        no.campo(f::med::vPMC, m->vPMC.toDouble());
        r.push_back(no.fechar());
    }
    // The limit follows the version: two medicines on one item raise the alert from 400 on, while
    // before that 500 are allowed.
    const int limite = v400 ? 1 : 500;
    if (lista.Count() > limite)
        wAlerta(QStringLiteral("K01"), QStringLiteral("med"), numeroDoItem, maximoDoItem(limite));
    return r;
}

// Returns one node per weapon; both serial numbers are written as stored, without a check of their
// own.
TNFeXmlWriter::Nodes TNFeXmlWriter::GerarArma(int i) {
    Nodes r;
    const TArmaCollection& lista = FNFe->Det[i]->Prod.arma;
    for (const auto& a : lista) {
        talvex::dfe::GrupoWriter no(*this, QStringLiteral("arma"));
        no.campo(f::arma::tpArma, TipoArmaToStr(a->tpArma));
        no.campo(f::arma::nSerie, a->nSerie);
        no.campo(f::arma::nCano, a->nCano);
        no.campo(f::arma::descr, a->descr);
        r.push_back(no.fechar());
    }
    if (lista.Count() > 500)
        wAlerta(QStringLiteral("L01"), QStringLiteral("arma"), numeroDoItem, maximoDoItem(500));
    return r;
}

// Fuel.

namespace {
// ANP code of LPG, the only product that carries the blend percentages.
constexpr int anpGLP = 210203001;

} // namespace

// Writes one blend share in the format its value calls for. The test is exact: 100 gives two
// decimals, 99.9999 keeps four. In the second case the minimum occurrence is 1, so a share of zero
// is still put out.
void TNFeXmlWriter::gerarPercentualGLP(talvex::dfe::GrupoWriter& p, const talvex::dfe::Campo& c,
                                       const Currency& valor) {
    // A pure product is written as "100.00", every other share with four decimals.
    if (valor == Currency(100))
        p.campo(c.comTipo(T::tcDe2, c.max), valor, 0);
    else
        p.campo(c, valor, 1);
}

// Builds the fuel group. The version decides over the description and blend fields, and then
// version and amounts together choose one of two endings, with consumption data or with the old
// ICMS groups.
TNFeXmlWriter::Node TNFeXmlWriter::GerarComb(int i) {
    const TComb& c = FNFe->Det[i]->Prod.comb;
    // No product code means no fuel, and then none of the subgroups is looked at.
    if (c.cProdANP <= 0)
        return nullptr;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("comb"));
    no.campo(f::comb::cProdANP, c.cProdANP);
    if (!(FVersao >= 400)) {
        no.campo(f::comb::pMixGN, c.pMixGN.toDouble());
    } else {
        no.campo(f::comb::descANP, c.descANP);
        // For other products the shares are skipped even if filled. For this one the three shares
        // appear together, since zeros are written too.
        if (c.cProdANP == anpGLP) {
            gerarPercentualGLP(no, f::comb::pGLP, c.pGLP);
            gerarPercentualGLP(no, f::comb::pGNn, c.pGNn);
            gerarPercentualGLP(no, f::comb::pGNi, c.pGNi);
            no.campo(f::comb::vPart, c.vPart.toDouble());
        }
    }
    // Tested here so that a field holding only spaces does not reach campo.
    if (!c.CODIF.trimmed().isEmpty())
        no.campo(f::comb::CODIF, c.CODIF);
    // Compared with zero and not tested for being positive, so a negative quantity is written as
    // well.
    if (c.qTemp != Currency(0))
        no.campo(f::comb::qTemp, c.qTemp.toDouble());

    // True when at least one of the eight amounts is positive. The state in ICMSCons does not
    // count, so on its own it does not select the old groups.
    const bool icmsProprio = positivo(c.ICMS.vBCICMS) || positivo(c.ICMS.vICMS) ||
                             positivo(c.ICMS.vBCICMSST) || positivo(c.ICMS.vICMSST) ||
                             positivo(c.ICMSInter.vBCICMSSTDest) || positivo(c.ICMSInter.vICMSSTDest) ||
                             positivo(c.ICMSCons.vBCICMSSTCons) || positivo(c.ICMSCons.vICMSSTCons);
    // From version 200 on this branch is taken whatever the amounts are. Below it, a positive
    // vICMS leads to the other branch, while a fuel without such amounts still comes here.
    if ((FVersao >= 200) || !icmsProprio) {
        gerarUFCons(no, f::comb::UFCons, c.UFcons);
        no.anexar(GerarCIDE(i));
        // The test stands here because GerarEncerrante builds its node unconditionally.
        if (c.encerrante.nBico > 0)
            no.anexar(GerarEncerrante(i));
        no.campo(f::comb::pBio, c.pBio.toDouble());
        no.anexar(GerarOrigComb(i));
    } else {
        // The oldest layouts carry the fuel's own ICMS groups in place of the consumption data.
        no.anexar(GerarCIDE(i));
        // Written without a test of its own: it may hold only zeros when the positive amount is in
        // one of the two groups that follow, and those leave themselves out if empty.
        no.anexar(GerarICMSComb(i));
        no.anexar(GerarICMSInter(i));
        no.anexar(GerarICMSCons(i));
    }
    return no.fechar();
}

// Shared by the fuel group and ICMSCons, each passing its own field description. The state is
// checked even when empty, so a missing one is submitted to the check too.
void TNFeXmlWriter::gerarUFCons(talvex::dfe::GrupoWriter& p, const talvex::dfe::Campo& c, const QString& UF) {
    p.campo(c, UF);
    // The alert has always named the field in the model's spelling.
    if (!RUVeDFeUtil::ValidarUF(UF))
        wAlerta(c.idTexto(), QStringLiteral("UFcons"), c.descricaoTexto(), talvex::dfe::conteudoInvalido());
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarCIDE(int i) {
    const TCIDE& c = FNFe->Det[i]->Prod.comb.CIDE;
    // One positive amount is enough for the group, and the others then go along even if zero.
    if (!(positivo(c.qBCProd) || positivo(c.vAliqProd) || positivo(c.vCIDE)))
        return nullptr;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("CIDE"));
    no.campo(f::CIDE::qBCProd, c.qBCProd.toDouble());
    no.campo(f::CIDE::vAliqProd, c.vAliqProd.toDouble());
    no.campo(f::CIDE::vCIDE, c.vCIDE.toDouble());
    return no.fechar();
}

// Writes the pump meter readings of the item. It relies on the caller having found nBico above
// zero.
TNFeXmlWriter::Node TNFeXmlWriter::GerarEncerrante(int i) {
    const Tencerrante& e = FNFe->Det[i]->Prod.comb.encerrante;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("encerrante"));
    no.campo(f::encerrante::nBico, e.nBico);
    no.campo(f::encerrante::nBomba, e.nBomba);
    no.campo(f::encerrante::nTanque, e.nTanque);
    no.campo(f::encerrante::vEncIni, e.vEncIni.toDouble());
    no.campo(f::encerrante::vEncFin, e.vEncFin.toDouble());
    return no.fechar();
}

// Returns one node per origin of the fuel. The alert for more than 30 carries no label, unlike the
// other lists, which pass a description.
TNFeXmlWriter::Nodes TNFeXmlWriter::GerarOrigComb(int i) {
    Nodes r;
    const TorigCombCollection& lista = FNFe->Det[i]->Prod.comb.origComb;
    for (const auto& o : lista) {
        talvex::dfe::GrupoWriter no(*this, QStringLiteral("origComb"));
        no.campo(f::origComb::indImport, indImportToStr(o->indImport));
        no.campo(f::origComb::cUFOrig, o->cUFOrig);
        no.campo(f::origComb::pOrig, o->pOrig.toDouble());
        r.push_back(no.fechar());
    }
    if (lista.Count() > 30)
        wAlerta(QStringLiteral("LA18"), QStringLiteral("origComb"), QString(), maximoDoItem(30));
    return r;
}

// Writes the four amounts of the fuel's own ICMS. Unlike its two neighbours it never returns null,
// so it must be called only where the old groups are wanted.
TNFeXmlWriter::Node TNFeXmlWriter::GerarICMSComb(int i) {
    const TICMSComb& c = FNFe->Det[i]->Prod.comb.ICMS;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("ICMSComb"));
    no.campo(f::ICMSComb::vBCICMS, c.vBCICMS.toDouble());
    no.campo(f::ICMSComb::vICMS, c.vICMS.toDouble());
    no.campo(f::ICMSComb::vBCICMSST, c.vBCICMSST.toDouble());
    no.campo(f::ICMSComb::vICMSST, c.vICMSST.toDouble());
    return no.fechar();
}

// Left out unless the base or the tax is positive, as not each sale goes to another state.
TNFeXmlWriter::Node TNFeXmlWriter::GerarICMSInter(int i) {
    const TICMSInter& c = FNFe->Det[i]->Prod.comb.ICMSInter;
    if (!(positivo(c.vBCICMSSTDest) || positivo(c.vICMSSTDest)))
        return nullptr;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("ICMSInter"));
    no.campo(f::ICMSInter::vBCICMSSTDest, c.vBCICMSSTDest.toDouble());
    no.campo(f::ICMSInter::vICMSSTDest, c.vICMSSTDest.toDouble());
    return no.fechar();
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarICMSCons(int i) {
    const TICMSCons& c = FNFe->Det[i]->Prod.comb.ICMSCons;
    // Here the state alone is enough for a group, even with both amounts zero. The test trims it,
    // so spaces do not count.
    if (!(positivo(c.vBCICMSSTCons) || positivo(c.vICMSSTCons)) && c.UFcons.trimmed().isEmpty())
        return nullptr;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("ICMSCons"));
    no.campo(f::ICMSCons::vBCICMSSTCons, c.vBCICMSSTCons.toDouble());
    no.campo(f::ICMSCons::vICMSSTCons, c.vICMSSTCons.toDouble());
    // Uses the state of this group, not the one in the fuel group, which this ending does not
    // write.
    gerarUFCons(no, f::ICMSCons::UFCons, c.UFcons);
    return no.fechar();
}
