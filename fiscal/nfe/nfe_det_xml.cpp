// The items (det) with their product block and the groups inside it: writing.

#include "components/ruve_validador.h"
#include "fiscal/dfe/dfe_util.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/campos_det.h"
#include "fiscal/nfe/nfe_imposto_outros.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_model_servicos.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_valores.h"
#include "fiscal/nfe/nfe_writer.h"

using namespace RUVeNFeConversao;
using T = TRUVeTipoCampo;
namespace f = talvex::nfe::campos;
using talvex::dfe::onlyDigits;

using namespace talvex::nfe::valores;

namespace {

const QString numeroDoItem = QStringLiteral("Numero do item");

QString maximoDoItem(int limite) {
    return QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
           QString::number(limite);
}

// The day after which an empty GTIN must be sent as "SEM GTIN".
const QDate inicioSemGTIN(2018, 12, 1);
const QString semGTIN = QStringLiteral("SEM GTIN");
const QString descricaoHomologacao =
    QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");

} // namespace

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarDet() {
    Nodes r;
    const TDetCollection& lista = FNFe->Det;
    for (int i = 0; i < lista.Count(); ++i) {
        const TDetCollectionItem& item = *lista[i];
        Node det = CreateElement(QStringLiteral("det"));
        det->SetAttribute(QStringLiteral("nItem"), QString::number(item.Prod.nItem));
        TRUVeXmlNode* p = det.get();
        append(p, GerarProd(i));
        append(p, GerarImposto(i));
        if (item.pDevol > Currency(0))
            append(p, GerarImpostoDevol(i));
        append(p, talvex::dfe::escreverCampo(*this, f::det::infAdProd, item.infAdProd));
        append(p, GerarObsItem(i));
        append(p, talvex::dfe::escreverCampo(*this, f::det::vItem, item.vItem.toDouble()));
        append(p, talvex::nfe::reforma::GerarDFeReferenciado(*this, item.DFeReferenciado));
        r.push_back(std::move(det));
    }
    if (lista.Count() > 990)
        wAlerta(QStringLiteral("H02"), QStringLiteral("nItem"), numeroDoItem, maximoDoItem(990));
    return r;
}

void TNFeXmlWriter::gerarGTIN(QString& gtin) {
    const QDate emissao = FNFe->Ide.dEmi.date();
    if ((FVersao >= 400) && gtin.trimmed().isEmpty() && emissao.isValid() && emissao > inicioSemGTIN)
        gtin = semGTIN;
}

void TNFeXmlWriter::validarGTIN(const QString& gtin, const char* id, const char* tag,
                                const QString& descricao) {
    if (gtin.isEmpty() || gtin == semGTIN)
        return;
    const QString erro = TRUVeValidador::ValidarGTIN(gtin);
    if (!erro.isEmpty())
        wAlerta(QLatin1String(id), QLatin1String(tag), descricao, erro);
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarProd(int i) {
    TDetCollectionItem& item = *FNFe->Det[i];
    TProd& prod = item.Prod;
    const bool v400 = (FVersao >= 400);
    Node no = CreateElement(QStringLiteral("prod"));
    TRUVeXmlNode* p = no.get();

    append(p, talvex::dfe::escreverCampo(*this, f::prod::cProd, prod.cProd));
    const QString dEAN = QStringLiteral("Código de Barra do Item");
    gerarGTIN(prod.cEAN);
    append(p, talvex::dfe::escreverCampo(*this, f::prod::cEAN, prod.cEAN));
    validarGTIN(prod.cEAN, "I03", "cEAN", dEAN);
    append(p, talvex::dfe::escreverCampo(*this, f::prod::cBarra, prod.cBarra));
    if (prod.nItem == 1 && FNFe->Ide.tpAmb == TRUVeTipoAmbiente::taHomologacao && FNFe->Ide.modelo == 65)
        prod.xProd = descricaoHomologacao;
    append(p, talvex::dfe::escreverCampo(*this, f::prod::xProd, prod.xProd));
    append(p, talvex::dfe::escreverCampo(*this, f::prod::NCM, prod.NCM, (FVersao >= 200) ? 1 : 0));
    append(p, GerarNVE(i));

    const QString cest = onlyDigits(prod.CEST);
    if (v400) {
        if (!cest.isEmpty()) {
            append(p, talvex::dfe::escreverCampo(*this, f::prod::CEST, cest));
            append(p, talvex::dfe::escreverCampo(*this, f::prod::indEscala, IndEscalaToStr(prod.indEscala)));
            append(p, talvex::dfe::escreverCampo(*this, f::prod::CNPJFab, prod.CNPJFab));
        }
        append(p, talvex::dfe::escreverCampo(*this, f::prod::cBenef, prod.cBenef));
        append(p, GerarCredPresumido(i));
    } else {
        append(p, talvex::dfe::escreverCampo(*this, f::prod::CEST.comId("I05w").obrigatorio(false), cest));
    }
    append(p, talvex::dfe::escreverCampo(*this, f::prod::tpCredPresIBSZFM,
                                         TpCredPresIBSZFMToStr(prod.tpCredPresIBSZFM)));
    append(p, talvex::dfe::escreverCampo(*this, f::prod::EXTIPI, prod.EXTIPI));
    append(p, talvex::dfe::escreverCampo(*this, f::prod::CFOP, onlyDigits(prod.CFOP)));
    append(p, talvex::dfe::escreverCampo(*this, f::prod::uCom, prod.uCom));
    append(p, talvex::dfe::escreverCampo(*this, f::prod::qCom, prod.qCom.toDouble()));
    append(p, talvex::dfe::escreverCampo(*this, f::prod::vUnCom.comTipo(FormatoValor10ou4, 21), prod.vUnCom));
    append(p, talvex::dfe::escreverCampo(*this, f::prod::vProd, prod.vProd.toDouble()));
    const QString dEANTrib = QStringLiteral("Código de Barra do Item Tributação");
    gerarGTIN(prod.cEANTrib);
    append(p, talvex::dfe::escreverCampo(*this, f::prod::cEANTrib, prod.cEANTrib));
    validarGTIN(prod.cEANTrib, "I12", "cEANTrib", dEANTrib);
    append(p, talvex::dfe::escreverCampo(*this, f::prod::cBarraTrib, prod.cBarraTrib));
    append(p, talvex::dfe::escreverCampo(*this, f::prod::uTrib, prod.uTrib));
    append(p, talvex::dfe::escreverCampo(*this, f::prod::qTrib, prod.qTrib.toDouble()));
    append(p,
           talvex::dfe::escreverCampo(*this, f::prod::vUnTrib.comTipo(FormatoValor10ou4, 21), prod.vUnTrib));
    append(p, talvex::dfe::escreverCampo(*this, f::prod::vFrete, prod.vFrete.toDouble()));
    append(p, talvex::dfe::escreverCampo(*this, f::prod::vSeg, prod.vSeg.toDouble()));
    append(p, talvex::dfe::escreverCampo(*this, f::prod::vDesc, prod.vDesc.toDouble()));
    append(p, talvex::dfe::escreverCampo(*this, f::prod::vOutro, prod.vOutro.toDouble()));
    if ((FVersao >= 200))
        append(p, talvex::dfe::escreverCampo(*this, f::prod::indTot, IndicadorTotalToStr(prod.IndTot)));
    if (v400 && prod.indBemMovelUsado == TIndicadorEx::tieSim)
        append(p, talvex::dfe::escreverCampo(*this, f::prod::indBemMovelUsado, QStringLiteral("1")));
    append(p, GerarDI(i));
    append(p, GerarDetExport(i));
    append(p, talvex::dfe::escreverCampo(*this, f::prod::xPed, prod.xPed));
    append(p, talvex::dfe::escreverCampo(*this, f::prod::nItemPed, onlyDigits(prod.nItemPed)));
    append(p, talvex::dfe::escreverCampo(*this, f::prod::nFCI, prod.nFCI));
    if (v400)
        append(p, GerarRastro(i));
    append(p, GerarVeicProd(i));
    append(p, GerarMed(i));
    append(p, GerarArma(i));
    append(p, GerarComb(i));
    const QString dRECOPI = QStringLiteral("Número do RECOPI");
    append(p, talvex::dfe::escreverCampo(*this, f::prod::nRECOPI, prod.nRECOPI));
    if (!prod.nRECOPI.trimmed().isEmpty() && !RUVeDFeUtil::ValidarRECOPI(prod.nRECOPI))
        wAlerta(QStringLiteral("L109"), QStringLiteral("nRECOPI"), dRECOPI, talvex::dfe::conteudoInvalido());
    return no;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarCredPresumido(int i) {
    Nodes r;
    const TCredPresumidoCollection& lista = FNFe->Det[i]->Prod.CredPresumido;
    for (const auto& c : lista) {
        Node no = CreateElement(QStringLiteral("gCred"));
        TRUVeXmlNode* p = no.get();
        append(p, talvex::dfe::escreverCampo(*this, f::gCred::cCredPresumido, c->cCredPresumido));
        if (FpUsar_tcDe4)
            append(p, talvex::dfe::escreverCampo(*this, f::gCred::pCredPresumido, c->pCredPresumido));
        else
            append(p, talvex::dfe::escreverCampo(*this, f::gCred::pCredPresumido.comTipo(T::tcDe2, 5),
                                                 c->pCredPresumido));
        append(p, talvex::dfe::escreverCampo(*this, f::gCred::vCredPresumido, c->vCredPresumido));
        r.push_back(std::move(no));
    }
    if (lista.Count() > 4)
        wAlerta(QStringLiteral("I05g"), QStringLiteral("gCred"),
                QStringLiteral("Quantidade de Documento Fiscal"), maximoDoItem(4));
    return r;
}

TNFeXmlWriter::Node TNFeXmlWriter::gerarObs(const TobsItem& obs, const char* grupo, const char* idCampo,
                                            const char* idTexto) {
    if (obs.xTexto.isEmpty())
        return nullptr;
    Node no = CreateElement(QLatin1String(grupo));
    const QString campo = obs.xCampo.trimmed();
    const QString dCampo = QStringLiteral("Identificação do Campo");
    if (campo.size() > 20)
        wAlerta(QLatin1String(idCampo), QStringLiteral("xCampo"), dCampo,
                QStringLiteral("Tamanho maior que o máximo permitido"));
    else if (campo.isEmpty())
        wAlerta(QLatin1String(idCampo), QStringLiteral("xCampo"), dCampo,
                QStringLiteral("Nenhum valor informado"));
    no->SetAttribute(QStringLiteral("xCampo"), obs.xCampo);
    append(no.get(), AddNode(T::tcStr, QLatin1String(idTexto), QStringLiteral("xTexto"), 1, 60, 1, obs.xTexto,
                             QStringLiteral("Conteúdo do Campo")));
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarObsContItem(int i) {
    return gerarObs(FNFe->Det[i]->obsCont, "obsCont", "VA03", "VA04");
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarObsFiscoItem(int i) {
    return gerarObs(FNFe->Det[i]->obsFisco, "obsFisco", "VA06", "VA07");
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarObsItem(int i) {
    const TDetCollectionItem& item = *FNFe->Det[i];
    if (item.obsCont.xTexto.isEmpty() && item.obsFisco.xTexto.isEmpty())
        return nullptr;
    Node no = CreateElement(QStringLiteral("obsItem"));
    append(no.get(), GerarObsContItem(i));
    append(no.get(), GerarObsFiscoItem(i));
    return no;
}

// Import, export and tracking.

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarNVE(int i) {
    Nodes r;
    const TNVECollection& lista = FNFe->Det[i]->Prod.NVE;
    const QString d = QStringLiteral("Nomenclatura de Valor Aduaneiro e Estatística");
    for (const auto& e : lista) {
        Node no = talvex::dfe::escreverCampo(*this, f::det::NVE, e->NVE);
        if (no)
            r.push_back(std::move(no));
        if (!RUVeDFeUtil::ValidarNVE(e->NVE))
            wAlerta(QStringLiteral("I05a"), QStringLiteral("NVE"), d, talvex::dfe::conteudoInvalido());
    }
    if (lista.Count() > 8)
        wAlerta(QStringLiteral("I05a"), QStringLiteral("NVE"), numeroDoItem, maximoDoItem(8));
    return r;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarDI(int i) {
    Nodes r;
    const TDICollection& lista = FNFe->Det[i]->Prod.DI;
    const bool v300 = (FVersao >= 300);
    for (int j = 0; j < lista.Count(); ++j) {
        const TDICollectionItem& di = *lista[j];
        Node no = CreateElement(QStringLiteral("DI"));
        TRUVeXmlNode* p = no.get();
        append(p, talvex::dfe::escreverCampo(*this, f::DI::nDI, di.nDi));
        append(p, talvex::dfe::escreverCampo(*this, f::DI::dDI, di.dDi));
        append(p, talvex::dfe::escreverCampo(*this, f::DI::xLocDesemb, di.xLocDesemb));
        const QString dUF = QStringLiteral("Sigla da UF onde ocorreu o Desembaraço Aduaneiro");
        append(p, talvex::dfe::escreverCampo(*this, f::DI::UFDesemb, di.UFDesemb));
        if (!RUVeDFeUtil::ValidarUF(di.UFDesemb))
            wAlerta(QStringLiteral("I22"), QStringLiteral("UFDesemb"), dUF, talvex::dfe::conteudoInvalido());
        append(p, talvex::dfe::escreverCampo(*this, f::DI::dDesemb, di.dDesemb));
        if (v300) {
            append(p,
                   talvex::dfe::escreverCampo(*this, f::DI::tpViaTransp, TipoViaTranspToStr(di.tpViaTransp)));
            // By sea the surcharge is due, so a zero is still written.
            const int occAFRMM = di.tpViaTransp == TDFeTipoViaTransp::tvMaritima ? 1 : 0;
            append(p, talvex::dfe::escreverCampo(*this, f::DI::vAFRMM, di.vAFRMM.toDouble(), occAFRMM));
            append(p, talvex::dfe::escreverCampo(*this, f::DI::tpIntermedio,
                                                 TipoIntermedioToStr(di.tpIntermedio)));
            append(p, AddNodeCNPJCPF(QStringLiteral("I23d"), QStringLiteral("I23d1"), di.CNPJ, false, true));
            const QString dTerceiro = QStringLiteral("Sigla da UF");
            append(p, talvex::dfe::escreverCampo(*this, f::DI::UFTerceiro, di.UFTerceiro));
            if (!di.UFTerceiro.isEmpty() && !RUVeDFeUtil::ValidarUF(di.UFTerceiro))
                wAlerta(QStringLiteral("I23e"), QStringLiteral("UFTerceiro"), dTerceiro,
                        talvex::dfe::conteudoInvalido());
        }
        append(p, talvex::dfe::escreverCampo(*this, f::DI::cExportador, di.cExportador));
        append(p, GerarAdi(i, j));
        r.push_back(std::move(no));
    }
    if (lista.Count() > 100)
        wAlerta(QStringLiteral("I18"), QStringLiteral("DI"), numeroDoItem, maximoDoItem(100));
    return r;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarAdi(int i, int j) {
    Nodes r;
    const TAdiCollection& lista = FNFe->Det[i]->Prod.DI[j]->adi;
    for (const auto& a : lista) {
        Node no = CreateElement(QStringLiteral("adi"));
        TRUVeXmlNode* p = no.get();
        append(p, talvex::dfe::escreverCampo(*this, f::adi::nAdicao, a->nAdicao));
        append(p, talvex::dfe::escreverCampo(*this, f::adi::nSeqAdic, a->nSeqAdi));
        append(p, talvex::dfe::escreverCampo(*this, f::adi::cFabricante, a->cFabricante));
        append(p, talvex::dfe::escreverCampo(*this, f::adi::vDescDI, a->vDescDI.toDouble()));
        const QString dDraw = QStringLiteral("Número do Drawback");
        append(p, talvex::dfe::escreverCampo(*this, f::adi::nDraw, a->nDraw));
        if (!a->nDraw.trimmed().isEmpty() && !RUVeDFeUtil::ValidarDrawback(a->nDraw))
            wAlerta(QStringLiteral("I29a"), QStringLiteral("nDraw"), dDraw, talvex::dfe::conteudoInvalido());
        r.push_back(std::move(no));
    }
    if (lista.Count() > 999)
        wAlerta(QStringLiteral("I25"), QStringLiteral("adi"), numeroDoItem, maximoDoItem(999));
    return r;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarDetExport(int i) {
    Nodes r;
    const TdetExportCollection& lista = FNFe->Det[i]->Prod.detExport;
    for (const auto& e : lista) {
        Node no = CreateElement(QStringLiteral("detExport"));
        TRUVeXmlNode* p = no.get();
        const QString dDraw = QStringLiteral("Número do Drawback");
        append(p, talvex::dfe::escreverCampo(*this, f::detExport::nDraw, e->nDraw));
        if (!e->nDraw.trimmed().isEmpty() && !RUVeDFeUtil::ValidarDrawback(e->nDraw))
            wAlerta(QStringLiteral("I51"), QStringLiteral("nDraw"), dDraw, talvex::dfe::conteudoInvalido());
        if (!e->nRE.isEmpty() || !e->chNFe.isEmpty()) {
            Node ind = CreateElement(QStringLiteral("exportInd"));
            TRUVeXmlNode* q = ind.get();
            const QString dRE = QStringLiteral("Número do Registro de Exportação");
            append(q, talvex::dfe::escreverCampo(*this, f::exportInd::nRE, e->nRE));
            if (!RUVeDFeUtil::ValidarNRE(e->nRE))
                wAlerta(QStringLiteral("I53"), QStringLiteral("nRE"), dRE, talvex::dfe::conteudoInvalido());
            const QString chave = onlyDigits(e->chNFe);
            const QString dChave = QStringLiteral("Chave de acesso das NF-e referenciadas");
            append(q, talvex::dfe::escreverCampo(*this, f::exportInd::chNFe, chave));
            if (!RUVeDFeUtil::ValidarChave(chave))
                wAlerta(QStringLiteral("I54"), QStringLiteral("chNFe"), dChave,
                        talvex::dfe::conteudoInvalido());
            append(q, talvex::dfe::escreverCampo(*this, f::exportInd::qExport, e->qExport.toDouble()));
            append(p, std::move(ind));
        }
        r.push_back(std::move(no));
    }
    if (lista.Count() > 500)
        wAlerta(QStringLiteral("I50"), QStringLiteral("detExport"), numeroDoItem, maximoDoItem(500));
    return r;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarRastro(int i) {
    Nodes r;
    const TRastroCollection& lista = FNFe->Det[i]->Prod.rastro;
    for (const auto& e : lista) {
        Node no = CreateElement(QStringLiteral("rastro"));
        TRUVeXmlNode* p = no.get();
        append(p, talvex::dfe::escreverCampo(*this, f::rastro::nLote, e->nLote));
        append(p, talvex::dfe::escreverCampo(*this, f::rastro::qLote, e->qLote.toDouble()));
        append(p, talvex::dfe::escreverCampo(*this, f::rastro::dFab, e->dFab));
        append(p, talvex::dfe::escreverCampo(*this, f::rastro::dVal, e->dVal));
        append(p, talvex::dfe::escreverCampo(*this, f::rastro::cAgreg, e->cAgreg));
        r.push_back(std::move(no));
    }
    if (lista.Count() > 500)
        wAlerta(QStringLiteral("I80"), QStringLiteral("rastro"), numeroDoItem, maximoDoItem(500));
    return r;
}

// Vehicles, medicines and arms.

TNFeXmlWriter::Node TNFeXmlWriter::GerarVeicProd(int i) {
    const TveicProd& v = FNFe->Det[i]->Prod.veicProd;
    if (v.chassi.trimmed().isEmpty())
        return nullptr;
    const bool v200 = (FVersao >= 200);
    Node no = CreateElement(QStringLiteral("veicProd"));
    TRUVeXmlNode* p = no.get();
    append(p, talvex::dfe::escreverCampo(*this, f::veicProd::tpOp, tpOPToStr(v.tpOP)));
    append(p, talvex::dfe::escreverCampo(*this, f::veicProd::chassi, v.chassi));
    append(p, talvex::dfe::escreverCampo(*this, f::veicProd::cCor, v.cCor));
    append(p, talvex::dfe::escreverCampo(*this, f::veicProd::xCor, v.xCor));
    append(p, talvex::dfe::escreverCampo(*this, f::veicProd::pot, v.pot));
    append(p, AddNode(T::tcStr, QStringLiteral("J07"), v200 ? QStringLiteral("cilin") : QStringLiteral("CM3"),
                      4, 4, 1, v.Cilin, QStringLiteral("Cilindradas")));
    append(p, talvex::dfe::escreverCampo(*this, f::veicProd::pesoL, v.pesoL));
    append(p, talvex::dfe::escreverCampo(*this, f::veicProd::pesoB, v.pesoB));
    append(p, talvex::dfe::escreverCampo(*this, f::veicProd::nSerie, v.nSerie));
    append(p, talvex::dfe::escreverCampo(*this, f::veicProd::tpComb, v.tpComb));
    append(p, talvex::dfe::escreverCampo(*this, f::veicProd::nMotor, v.nMotor));
    append(p, AddNode(T::tcStr, QStringLiteral("J13"), v200 ? QStringLiteral("CMT") : QStringLiteral("CMKG"),
                      9, 9, 1, v.CMT, QStringLiteral("Capacidade Máxima de Tração")));
    append(p, talvex::dfe::escreverCampo(*this, f::veicProd::dist, v.dist));
    append(p, talvex::dfe::escreverCampo(*this, f::veicProd::anoMod, v.anoMod));
    append(p, talvex::dfe::escreverCampo(*this, f::veicProd::anoFab, v.anoFab));
    append(p, talvex::dfe::escreverCampo(*this, f::veicProd::tpPint, v.tpPint));
    append(p, talvex::dfe::escreverCampo(*this, f::veicProd::tpVeic, v.tpVeic));
    append(p, talvex::dfe::escreverCampo(*this, f::veicProd::espVeic, v.espVeic));
    append(p, talvex::dfe::escreverCampo(*this, f::veicProd::VIN, v.VIN));
    append(p, talvex::dfe::escreverCampo(*this, f::veicProd::condVeic, CondicaoVeiculoToStr(v.condVeic)));
    append(p, talvex::dfe::escreverCampo(*this, f::veicProd::cMod, v.cMod));
    if (v200) {
        append(p, talvex::dfe::escreverCampo(*this, f::veicProd::cCorDENATRAN, v.cCorDENATRAN));
        append(p, talvex::dfe::escreverCampo(*this, f::veicProd::lota, v.lota));
        append(p, talvex::dfe::escreverCampo(*this, f::veicProd::tpRest, v.tpRest));
    }
    return no;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarMed(int i) {
    Nodes r;
    const TMedCollection& lista = FNFe->Det[i]->Prod.med;
    const bool v400 = (FVersao >= 400);
    for (const auto& m : lista) {
        Node no = CreateElement(QStringLiteral("med"));
        TRUVeXmlNode* p = no.get();
        if (v400) {
            append(p, talvex::dfe::escreverCampo(*this, f::med::cProdANVISA, m->cProdANVISA));
            append(p, talvex::dfe::escreverCampo(*this, f::med::xMotivoIsencao, m->xMotivoIsencao));
        } else {
            append(p, talvex::dfe::escreverCampo(*this, f::med::nLote, m->nLote));
            append(p, talvex::dfe::escreverCampo(*this, f::med::qLote, m->qLote.toDouble()));
            append(p, talvex::dfe::escreverCampo(*this, f::med::dFab, m->dFab));
            append(p, talvex::dfe::escreverCampo(*this, f::med::dVal, m->dVal));
        }
        append(p, talvex::dfe::escreverCampo(*this, f::med::vPMC, m->vPMC.toDouble()));
        r.push_back(std::move(no));
    }
    const int limite = v400 ? 1 : 500;
    if (lista.Count() > limite)
        wAlerta(QStringLiteral("K01"), QStringLiteral("med"), numeroDoItem, maximoDoItem(limite));
    return r;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarArma(int i) {
    Nodes r;
    const TArmaCollection& lista = FNFe->Det[i]->Prod.arma;
    for (const auto& a : lista) {
        Node no = CreateElement(QStringLiteral("arma"));
        TRUVeXmlNode* p = no.get();
        append(p, talvex::dfe::escreverCampo(*this, f::arma::tpArma, TipoArmaToStr(a->tpArma)));
        append(p, talvex::dfe::escreverCampo(*this, f::arma::nSerie, a->nSerie));
        append(p, talvex::dfe::escreverCampo(*this, f::arma::nCano, a->nCano));
        append(p, talvex::dfe::escreverCampo(*this, f::arma::descr, a->descr));
        r.push_back(std::move(no));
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

void TNFeXmlWriter::gerarPercentualGLP(TRUVeXmlNode* p, const char* id, const char* tag,
                                       const Currency& valor, const QString& descricao) {
    // A pure product is written as "100.00", every other share with four decimals.
    if (valor == Currency(100))
        append(p, AddNode(T::tcDe2, QLatin1String(id), QLatin1String(tag), 1, 7, 0, valor.toDouble(),
                          descricao));
    else
        append(p, AddNode(T::tcDe4, QLatin1String(id), QLatin1String(tag), 1, 7, 1, valor.toDouble(),
                          descricao));
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarComb(int i) {
    const TComb& c = FNFe->Det[i]->Prod.comb;
    if (c.cProdANP <= 0)
        return nullptr;
    Node no = CreateElement(QStringLiteral("comb"));
    TRUVeXmlNode* p = no.get();
    append(p, talvex::dfe::escreverCampo(*this, f::comb::cProdANP, c.cProdANP));
    if (!(FVersao >= 400)) {
        append(p, talvex::dfe::escreverCampo(*this, f::comb::pMixGN, c.pMixGN.toDouble()));
    } else {
        append(p, talvex::dfe::escreverCampo(*this, f::comb::descANP, c.descANP));
        if (c.cProdANP == anpGLP) {
            gerarPercentualGLP(p, "LA03a", "pGLP", c.pGLP,
                               QStringLiteral("Percentual do GLP derivado do petróleo no produto GLP"));
            gerarPercentualGLP(
                p, "LA03b", "pGNn", c.pGNn,
                QStringLiteral("Percentual de Gás Natural Nacional – GLGNn para o produto GLP"));
            gerarPercentualGLP(
                p, "LA03c", "pGNi", c.pGNi,
                QStringLiteral("Percentual de Gás Natural Importado – GLGNi para o produto GLP"));
            append(p, talvex::dfe::escreverCampo(*this, f::comb::vPart, c.vPart.toDouble()));
        }
    }
    if (!c.CODIF.trimmed().isEmpty())
        append(p, talvex::dfe::escreverCampo(*this, f::comb::CODIF, c.CODIF));
    if (c.qTemp != Currency(0))
        append(p, talvex::dfe::escreverCampo(*this, f::comb::qTemp, c.qTemp.toDouble()));

    const bool icmsProprio = positivo(c.ICMS.vBCICMS) || positivo(c.ICMS.vICMS) ||
                             positivo(c.ICMS.vBCICMSST) || positivo(c.ICMS.vICMSST) ||
                             positivo(c.ICMSInter.vBCICMSSTDest) || positivo(c.ICMSInter.vICMSSTDest) ||
                             positivo(c.ICMSCons.vBCICMSSTCons) || positivo(c.ICMSCons.vICMSSTCons);
    if ((FVersao >= 200) || !icmsProprio) {
        gerarUFCons(p, c.UFcons);
        append(p, GerarCIDE(i));
        if (c.encerrante.nBico > 0)
            append(p, GerarEncerrante(i));
        append(p, talvex::dfe::escreverCampo(*this, f::comb::pBio, c.pBio.toDouble()));
        append(p, GerarOrigComb(i));
    } else {
        // The oldest layouts carry the fuel's own ICMS groups in place of the consumption data.
        append(p, GerarCIDE(i));
        append(p, GerarICMSComb(i));
        append(p, GerarICMSInter(i));
        append(p, GerarICMSCons(i));
    }
    return no;
}

void TNFeXmlWriter::gerarUFCons(TRUVeXmlNode* p, const QString& UF) {
    const QString d = QStringLiteral("Sigla da UF de consumo");
    append(p, talvex::dfe::escreverCampo(*this, f::det::UFCons, UF));
    if (!RUVeDFeUtil::ValidarUF(UF))
        wAlerta(QStringLiteral("L120"), QStringLiteral("UFcons"), d, talvex::dfe::conteudoInvalido());
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarCIDE(int i) {
    const TCIDE& c = FNFe->Det[i]->Prod.comb.CIDE;
    if (!(positivo(c.qBCProd) || positivo(c.vAliqProd) || positivo(c.vCIDE)))
        return nullptr;
    Node no = CreateElement(QStringLiteral("CIDE"));
    TRUVeXmlNode* p = no.get();
    append(p, talvex::dfe::escreverCampo(*this, f::CIDE::qBCProd, c.qBCProd.toDouble()));
    append(p, talvex::dfe::escreverCampo(*this, f::CIDE::vAliqProd, c.vAliqProd.toDouble()));
    append(p, talvex::dfe::escreverCampo(*this, f::CIDE::vCIDE, c.vCIDE.toDouble()));
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarEncerrante(int i) {
    const Tencerrante& e = FNFe->Det[i]->Prod.comb.encerrante;
    Node no = CreateElement(QStringLiteral("encerrante"));
    TRUVeXmlNode* p = no.get();
    append(p, talvex::dfe::escreverCampo(*this, f::encerrante::nBico, e.nBico));
    append(p, talvex::dfe::escreverCampo(*this, f::encerrante::nBomba, e.nBomba));
    append(p, talvex::dfe::escreverCampo(*this, f::encerrante::nTanque, e.nTanque));
    append(p, talvex::dfe::escreverCampo(*this, f::encerrante::vEncIni, e.vEncIni.toDouble()));
    append(p, talvex::dfe::escreverCampo(*this, f::encerrante::vEncFin, e.vEncFin.toDouble()));
    return no;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarOrigComb(int i) {
    Nodes r;
    const TorigCombCollection& lista = FNFe->Det[i]->Prod.comb.origComb;
    for (const auto& o : lista) {
        Node no = CreateElement(QStringLiteral("origComb"));
        TRUVeXmlNode* p = no.get();
        append(p, talvex::dfe::escreverCampo(*this, f::origComb::indImport, indImportToStr(o->indImport)));
        append(p, talvex::dfe::escreverCampo(*this, f::origComb::cUFOrig, o->cUFOrig));
        append(p, talvex::dfe::escreverCampo(*this, f::origComb::pOrig, o->pOrig.toDouble()));
        r.push_back(std::move(no));
    }
    if (lista.Count() > 30)
        wAlerta(QStringLiteral("LA18"), QStringLiteral("origComb"), QString(), maximoDoItem(30));
    return r;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarICMSComb(int i) {
    const TICMSComb& c = FNFe->Det[i]->Prod.comb.ICMS;
    Node no = CreateElement(QStringLiteral("ICMSComb"));
    TRUVeXmlNode* p = no.get();
    append(p, talvex::dfe::escreverCampo(*this, f::ICMSComb::vBCICMS, c.vBCICMS.toDouble()));
    append(p, talvex::dfe::escreverCampo(*this, f::ICMSComb::vICMS, c.vICMS.toDouble()));
    append(p, talvex::dfe::escreverCampo(*this, f::ICMSComb::vBCICMSST, c.vBCICMSST.toDouble()));
    append(p, talvex::dfe::escreverCampo(*this, f::ICMSComb::vICMSST, c.vICMSST.toDouble()));
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarICMSInter(int i) {
    const TICMSInter& c = FNFe->Det[i]->Prod.comb.ICMSInter;
    if (!(positivo(c.vBCICMSSTDest) || positivo(c.vICMSSTDest)))
        return nullptr;
    Node no = CreateElement(QStringLiteral("ICMSInter"));
    TRUVeXmlNode* p = no.get();
    append(p, talvex::dfe::escreverCampo(*this, f::ICMSInter::vBCICMSSTDest, c.vBCICMSSTDest.toDouble()));
    append(p, talvex::dfe::escreverCampo(*this, f::ICMSInter::vICMSSTDest, c.vICMSSTDest.toDouble()));
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarICMSCons(int i) {
    const TICMSCons& c = FNFe->Det[i]->Prod.comb.ICMSCons;
    if (!(positivo(c.vBCICMSSTCons) || positivo(c.vICMSSTCons)) && c.UFcons.trimmed().isEmpty())
        return nullptr;
    Node no = CreateElement(QStringLiteral("ICMSCons"));
    TRUVeXmlNode* p = no.get();
    append(p, talvex::dfe::escreverCampo(*this, f::ICMSCons::vBCICMSSTCons, c.vBCICMSSTCons.toDouble()));
    append(p, talvex::dfe::escreverCampo(*this, f::ICMSCons::vICMSSTCons, c.vICMSSTCons.toDouble()));
    gerarUFCons(p, c.UFcons);
    return no;
}
