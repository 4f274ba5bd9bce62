// The items (det) with their product block and the groups inside it: writing and reading.

#include "components/ruve_validador.h"
#include "fiscal/dfe/dfe_util.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/nfe_imposto_outros.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_model_servicos.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"

using namespace RUVeNFeConversao;
using T = TRUVeTipoCampo;
using dfe_util::onlyDigits;

namespace {

const QString conteudoInvalido = QStringLiteral("Conteúdo inválido");
const QString numeroDoItem = QStringLiteral("Numero do item");

QString maximo(int limite) {
    return QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ") +
           QString::number(limite);
}

// The day after which an empty GTIN must be sent as "SEM GTIN".
const QDate inicioSemGTIN(2018, 12, 1);
const QString semGTIN = QStringLiteral("SEM GTIN");
const QString descricaoHomologacao =
    QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");

} // namespace

// Adds one field element to a parent: ID, tag and description as plain ASCII/UTF-8 literals.
#define CAMPO(pai, tipo, id, tag, min, max, occ, valor, descr)                                               \
    append(pai, AddNode(tipo, QStringLiteral(id), QStringLiteral(tag), min, max, occ, valor,                 \
                        QStringLiteral(descr)))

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
            append(p, nfe_imposto_outros::GerarImpostoDevol(*this, i));
        CAMPO(p, T::tcStr, "V01", "infAdProd", 1, 500, 0, item.infAdProd,
              "Informações adicionais do Produto");
        append(p, GerarObsItem(i));
        CAMPO(p, T::tcDe2, "V01", "vItem", 1, 15, 0, item.vItem.toDouble(), "Valor total do Item");
        append(p, nfe_reforma::GerarDFeReferenciado(*this, item.DFeReferenciado));
        r.push_back(std::move(det));
    }
    if (lista.Count() > 990)
        wAlerta(QStringLiteral("H02"), QStringLiteral("nItem"), numeroDoItem, maximo(990));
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

    CAMPO(p, T::tcStr, "I02", "cProd", 1, 60, 1, prod.cProd, "Código do produto ou serviço");
    const QString dEAN = QStringLiteral("Código de Barra do Item");
    gerarGTIN(prod.cEAN);
    append(p, AddNode(T::tcStr, QStringLiteral("I03"), QStringLiteral("cEAN"), 0, 14, 1, prod.cEAN, dEAN));
    validarGTIN(prod.cEAN, "I03", "cEAN", dEAN);
    CAMPO(p, T::tcStr, "I03a", "cBarra", 3, 30, 0, prod.cBarra, "Código de Barras próprio ou de terceiros");
    if (prod.nItem == 1 && FNFe->Ide.tpAmb == TRUVeTipoAmbiente::taHomologacao && FNFe->Ide.modelo == 65)
        prod.xProd = descricaoHomologacao;
    CAMPO(p, T::tcStr, "I04", "xProd", 1, 120, 1, prod.xProd, "Descrição do Produto ou Serviço");
    CAMPO(p, T::tcStr, "I05", "NCM", 2, 8, (FVersao >= 200) ? 1 : 0, prod.NCM, "Código NCM");
    append(p, GerarNVE(i));

    const QString cest = onlyDigits(prod.CEST);
    if (v400) {
        if (!cest.isEmpty()) {
            CAMPO(p, T::tcStr, "I05c", "CEST", 7, 7, 1, cest,
                  "Código Identificador da Substitução Tributária");
            CAMPO(p, T::tcStr, "I05d", "indEscala", 1, 1, 0, IndEscalaToStr(prod.indEscala),
                  "Indicador de Escala de Produção");
            CAMPO(p, T::tcStr, "I05e", "CNPJFab", 14, 14, 0, prod.CNPJFab,
                  "CNPJ do Fabricante da Mercadoria");
        }
        CAMPO(p, T::tcStr, "I05f", "cBenef", 8, 10, 0, prod.cBenef,
              "Código de Benefício Fiscal na UF aplicado ao item");
        append(p, GerarCredPresumido(i));
    } else {
        CAMPO(p, T::tcStr, "I05w", "CEST", 7, 7, 0, cest, "Código Identificador da Substitução Tributária");
    }
    CAMPO(p, T::tcStr, "I06", "tpCredPresIBSZFM", 1, 1, 0, TpCredPresIBSZFMToStr(prod.tpCredPresIBSZFM),
          "Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o cálculo do crédito presumido "
          "na ZFM");
    CAMPO(p, T::tcStr, "I06", "EXTIPI", 2, 3, 0, prod.EXTIPI, "EX_TIPI");
    CAMPO(p, T::tcEsp, "I08", "CFOP", 4, 4, 1, onlyDigits(prod.CFOP), "CFOP");
    CAMPO(p, T::tcStr, "I09", "uCom", 1, 6, 1, prod.uCom, "Unidade Comercial");
    CAMPO(p, T::tcDe4, "I10", "qCom", 0, 15, 1, prod.qCom.toDouble(), "Quantidade Comercial");
    CAMPO(p, FormatoValor10ou4, "I10a", "vUnCom", 0, 21, 1, prod.vUnCom, "Valor Unitário de Comercialização");
    CAMPO(p, T::tcDe2, "I11", "vProd", 0, 15, 1, prod.vProd.toDouble(),
          "Valor Total Bruto dos Produtos ou Serviços");
    const QString dEANTrib = QStringLiteral("Código de Barra do Item Tributação");
    gerarGTIN(prod.cEANTrib);
    append(p, AddNode(T::tcStr, QStringLiteral("I12"), QStringLiteral("cEANTrib"), 0, 14, 1, prod.cEANTrib,
                      dEANTrib));
    validarGTIN(prod.cEANTrib, "I12", "cEANTrib", dEANTrib);
    CAMPO(p, T::tcStr, "I12a", "cBarraTrib", 3, 30, 0, prod.cBarraTrib,
          "Código de Barras próprio ou de terceiros (Tributação)");
    CAMPO(p, T::tcStr, "I13", "uTrib", 1, 6, 1, prod.uTrib, "Unidade Tributável");
    CAMPO(p, T::tcDe4, "I14", "qTrib", 0, 15, 1, prod.qTrib.toDouble(), "Quantidade Tributável");
    CAMPO(p, FormatoValor10ou4, "I14a", "vUnTrib", 0, 21, 1, prod.vUnTrib, "Valor unitário de Tributação");
    CAMPO(p, T::tcDe2, "I15", "vFrete", 0, 15, 0, prod.vFrete.toDouble(), "Valor Total do Frete");
    CAMPO(p, T::tcDe2, "I16", "vSeg", 0, 15, 0, prod.vSeg.toDouble(), "Valor Total do Seguro");
    CAMPO(p, T::tcDe2, "I17", "vDesc", 0, 15, 0, prod.vDesc.toDouble(), "Valor do desconto");
    CAMPO(p, T::tcDe2, "I17a", "vOutro", 0, 15, 0, prod.vOutro.toDouble(), "Outras Despesas Acessórias");
    if ((FVersao >= 200))
        CAMPO(p, T::tcStr, "I17b", "indTot", 1, 1, 1, IndicadorTotalToStr(prod.IndTot),
              "Indicador de soma no total da NFe");
    if (v400 && prod.indBemMovelUsado == TIndicadorEx::tieSim)
        CAMPO(p, T::tcStr, "I17c", "indBemMovelUsado", 1, 1, 1, QStringLiteral("1"),
              "Indicador de fornecimento de bem móvel usado");
    append(p, GerarDI(i));
    append(p, GerarDetExport(i));
    CAMPO(p, T::tcStr, "I30", "xPed", 1, 15, 0, prod.xPed, "Pedido");
    CAMPO(p, T::tcStr, "I31", "nItemPed", 1, 6, 0, onlyDigits(prod.nItemPed),
          "Item do Pedido de Compra da DI – adição");
    CAMPO(p, T::tcStr, "I70", "nFCI", 36, 36, 0, prod.nFCI, "Número de Controle da FCI");
    if (v400)
        append(p, GerarRastro(i));
    append(p, GerarVeicProd(i));
    append(p, GerarMed(i));
    append(p, GerarArma(i));
    append(p, GerarComb(i));
    const QString dRECOPI = QStringLiteral("Número do RECOPI");
    append(p, AddNode(T::tcStr, QStringLiteral("L109"), QStringLiteral("nRECOPI"), 20, 20, 0, prod.nRECOPI,
                      dRECOPI));
    if (!prod.nRECOPI.trimmed().isEmpty() && !RUVeDFeUtil::ValidarRECOPI(prod.nRECOPI))
        wAlerta(QStringLiteral("L109"), QStringLiteral("nRECOPI"), dRECOPI, conteudoInvalido);
    return no;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarCredPresumido(int i) {
    Nodes r;
    const TCredPresumidoCollection& lista = FNFe->Det[i]->Prod.CredPresumido;
    for (const auto& c : lista) {
        Node no = CreateElement(QStringLiteral("gCred"));
        TRUVeXmlNode* p = no.get();
        CAMPO(p, T::tcStr, "I05h", "cCredPresumido", 8, 10, 1, c->cCredPresumido,
              "Código de Benefício Fiscal de Crédito Presumido na UF aplicado ao item");
        if (FpUsar_tcDe4)
            CAMPO(p, T::tcDe4, "I05i", "pCredPresumido", 1, 7, 1, c->pCredPresumido,
                  "Percentual do Crédito Presumido");
        else
            CAMPO(p, T::tcDe2, "I05i", "pCredPresumido", 1, 5, 1, c->pCredPresumido,
                  "Percentual do Crédito Presumido");
        CAMPO(p, T::tcDe2, "I05j", "vCredPresumido", 1, 15, 1, c->vCredPresumido,
              "Valor do Crédito Presumido");
        r.push_back(std::move(no));
    }
    if (lista.Count() > 4)
        wAlerta(QStringLiteral("I05g"), QStringLiteral("gCred"),
                QStringLiteral("Quantidade de Documento Fiscal"), maximo(4));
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
        Node no = AddNode(T::tcStr, QStringLiteral("I05a"), QStringLiteral("NVE"), 6, 6, 0, e->NVE, d);
        if (no)
            r.push_back(std::move(no));
        if (!RUVeDFeUtil::ValidarNVE(e->NVE))
            wAlerta(QStringLiteral("I05a"), QStringLiteral("NVE"), d, conteudoInvalido);
    }
    if (lista.Count() > 8)
        wAlerta(QStringLiteral("I05a"), QStringLiteral("NVE"), numeroDoItem, maximo(8));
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
        CAMPO(p, T::tcStr, "I19", "nDI", 1, 15, 1, di.nDi, "Numero do Documento de Importação DI/DSI/DA");
        CAMPO(p, T::tcDat, "I20", "dDI", 10, 10, 1, di.dDi, "Data de registro da DI/DSI/DA");
        CAMPO(p, T::tcStr, "I21", "xLocDesemb", 1, 60, 1, di.xLocDesemb, "Local de Desembaraço");
        const QString dUF = QStringLiteral("Sigla da UF onde ocorreu o Desembaraço Aduaneiro");
        append(p, AddNode(T::tcStr, QStringLiteral("I22"), QStringLiteral("UFDesemb"), 2, 2, 1, di.UFDesemb,
                          dUF));
        if (!nfe_servicos::validarUF(di.UFDesemb))
            wAlerta(QStringLiteral("I22"), QStringLiteral("UFDesemb"), dUF, conteudoInvalido);
        CAMPO(p, T::tcDat, "I23", "dDesemb", 10, 10, 1, di.dDesemb, "Data do Desembaraço Aduaneiro");
        if (v300) {
            CAMPO(p, T::tcStr, "I23a", "tpViaTransp", 2, 2, 1, TipoViaTranspToStr(di.tpViaTransp),
                  "Via de Transporte Internacional");
            // By sea the surcharge is due, so a zero is still written.
            const int occAFRMM = di.tpViaTransp == TDFeTipoViaTransp::tvMaritima ? 1 : 0;
            CAMPO(p, T::tcDe2, "I23b", "vAFRMM", 0, 15, occAFRMM, di.vAFRMM.toDouble(), "Valor da AFRMM");
            CAMPO(p, T::tcStr, "I23c", "tpIntermedio", 1, 1, 1, TipoIntermedioToStr(di.tpIntermedio),
                  "Forma de Importação");
            append(p, AddNodeCNPJCPF(QStringLiteral("I23d"), QStringLiteral("I23d1"), di.CNPJ, false, true));
            const QString dTerceiro = QStringLiteral("Sigla da UF");
            append(p, AddNode(T::tcStr, QStringLiteral("I23e"), QStringLiteral("UFTerceiro"), 2, 2, 0,
                              di.UFTerceiro, dTerceiro));
            if (!di.UFTerceiro.isEmpty() && !nfe_servicos::validarUF(di.UFTerceiro))
                wAlerta(QStringLiteral("I23e"), QStringLiteral("UFTerceiro"), dTerceiro, conteudoInvalido);
        }
        CAMPO(p, T::tcStr, "I24", "cExportador", 1, 60, 1, di.cExportador, "Código do exportador");
        append(p, GerarAdi(i, j));
        r.push_back(std::move(no));
    }
    if (lista.Count() > 100)
        wAlerta(QStringLiteral("I18"), QStringLiteral("DI"), numeroDoItem, maximo(100));
    return r;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarAdi(int i, int j) {
    Nodes r;
    const TAdiCollection& lista = FNFe->Det[i]->Prod.DI[j]->adi;
    for (const auto& a : lista) {
        Node no = CreateElement(QStringLiteral("adi"));
        TRUVeXmlNode* p = no.get();
        CAMPO(p, T::tcInt, "I26", "nAdicao", 1, 3, 0, a->nAdicao, "Numero da Adição");
        CAMPO(p, T::tcInt, "I27", "nSeqAdic", 1, 3, 1, a->nSeqAdi,
              "Numero seqüencial do item dentro da adição");
        CAMPO(p, T::tcStr, "I28", "cFabricante", 1, 60, 1, a->cFabricante, "Fabricante");
        CAMPO(p, T::tcDe2, "I29", "vDescDI", 0, 15, 0, a->vDescDI.toDouble(),
              "Valor do desconto do item da DI – adição");
        const QString dDraw = QStringLiteral("Número do Drawback");
        append(p,
               AddNode(T::tcStr, QStringLiteral("I29a"), QStringLiteral("nDraw"), 9, 20, 0, a->nDraw, dDraw));
        if (!a->nDraw.trimmed().isEmpty() && !RUVeDFeUtil::ValidarDrawback(a->nDraw))
            wAlerta(QStringLiteral("I29a"), QStringLiteral("nDraw"), dDraw, conteudoInvalido);
        r.push_back(std::move(no));
    }
    if (lista.Count() > 999)
        wAlerta(QStringLiteral("I25"), QStringLiteral("adi"), numeroDoItem, maximo(999));
    return r;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarDetExport(int i) {
    Nodes r;
    const TdetExportCollection& lista = FNFe->Det[i]->Prod.detExport;
    for (const auto& e : lista) {
        Node no = CreateElement(QStringLiteral("detExport"));
        TRUVeXmlNode* p = no.get();
        const QString dDraw = QStringLiteral("Número do Drawback");
        append(p,
               AddNode(T::tcStr, QStringLiteral("I51"), QStringLiteral("nDraw"), 9, 20, 0, e->nDraw, dDraw));
        if (!e->nDraw.trimmed().isEmpty() && !RUVeDFeUtil::ValidarDrawback(e->nDraw))
            wAlerta(QStringLiteral("I51"), QStringLiteral("nDraw"), dDraw, conteudoInvalido);
        if (!e->nRE.isEmpty() || !e->chNFe.isEmpty()) {
            Node ind = CreateElement(QStringLiteral("exportInd"));
            TRUVeXmlNode* q = ind.get();
            const QString dRE = QStringLiteral("Número do Registro de Exportação");
            append(q,
                   AddNode(T::tcStr, QStringLiteral("I53"), QStringLiteral("nRE"), 12, 12, 1, e->nRE, dRE));
            if (!RUVeDFeUtil::ValidarNRE(e->nRE))
                wAlerta(QStringLiteral("I53"), QStringLiteral("nRE"), dRE, conteudoInvalido);
            const QString chave = onlyDigits(e->chNFe);
            const QString dChave = QStringLiteral("Chave de acesso das NF-e referenciadas");
            append(q, AddNode(T::tcEsp, QStringLiteral("I54"), QStringLiteral("chNFe"), 44, 44, 1, chave,
                              dChave));
            if (!nfe_servicos::validarChave(chave))
                wAlerta(QStringLiteral("I54"), QStringLiteral("chNFe"), dChave, conteudoInvalido);
            CAMPO(q, T::tcDe4, "I55", "qExport", 0, 15, 1, e->qExport.toDouble(), "Qtde Exportada");
            append(p, std::move(ind));
        }
        r.push_back(std::move(no));
    }
    if (lista.Count() > 500)
        wAlerta(QStringLiteral("I50"), QStringLiteral("detExport"), numeroDoItem, maximo(500));
    return r;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarRastro(int i) {
    Nodes r;
    const TRastroCollection& lista = FNFe->Det[i]->Prod.rastro;
    for (const auto& e : lista) {
        Node no = CreateElement(QStringLiteral("rastro"));
        TRUVeXmlNode* p = no.get();
        CAMPO(p, T::tcStr, "I81", "nLote", 1, 20, 1, e->nLote, "Número do Lote do medicamento");
        CAMPO(p, T::tcDe3, "I82", "qLote", 0, 11, 1, e->qLote.toDouble(),
              "Quantidade de produto no Lote do medicamento");
        CAMPO(p, T::tcDat, "I83", "dFab", 10, 10, 1, e->dFab, "Data de fabricação");
        CAMPO(p, T::tcDat, "I84", "dVal", 10, 10, 1, e->dVal, "Data de validade");
        CAMPO(p, T::tcStr, "I85", "cAgreg", 1, 20, 0, e->cAgreg, "Código de Agregação");
        r.push_back(std::move(no));
    }
    if (lista.Count() > 500)
        wAlerta(QStringLiteral("I80"), QStringLiteral("rastro"), numeroDoItem, maximo(500));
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
    CAMPO(p, T::tcStr, "J02", "tpOp", 1, 1, 1, tpOPToStr(v.tpOP), "Tipo da operação");
    CAMPO(p, T::tcStr, "J03", "chassi", 17, 17, 1, v.chassi, "Número do chassi");
    CAMPO(p, T::tcStr, "J04", "cCor", 1, 4, 1, v.cCor, "Cor do Veículo");
    CAMPO(p, T::tcStr, "J05", "xCor", 1, 40, 1, v.xCor, "Descrição da Cor");
    CAMPO(p, T::tcStr, "J06", "pot", 1, 4, 1, v.pot, "Potência Motor");
    append(p, AddNode(T::tcStr, QStringLiteral("J07"), v200 ? QStringLiteral("cilin") : QStringLiteral("CM3"),
                      4, 4, 1, v.Cilin, QStringLiteral("Cilindradas")));
    CAMPO(p, T::tcStr, "J08", "pesoL", 0, 9, 1, v.pesoL, "Peso Líquido (em kg)");
    CAMPO(p, T::tcStr, "J09", "pesoB", 0, 9, 1, v.pesoB, "Peso Bruto (em kg)");
    CAMPO(p, T::tcStr, "J10", "nSerie", 0, 9, 1, v.nSerie, "Número de série");
    CAMPO(p, T::tcStr, "J11", "tpComb", 1, 2, 1, v.tpComb, "Tipo de combustível");
    CAMPO(p, T::tcStr, "J12", "nMotor", 0, 21, 1, v.nMotor, "Número de Motor");
    append(p, AddNode(T::tcStr, QStringLiteral("J13"), v200 ? QStringLiteral("CMT") : QStringLiteral("CMKG"),
                      9, 9, 1, v.CMT, QStringLiteral("Capacidade Máxima de Tração")));
    CAMPO(p, T::tcStr, "J14", "dist", 0, 4, 1, v.dist, "Distância entre os eixos");
    CAMPO(p, T::tcInt, "J16", "anoMod", 0, 4, 1, v.anoMod, "Ano do Modelo de Fabricação");
    CAMPO(p, T::tcInt, "J17", "anoFab", 0, 4, 1, v.anoFab, "Ano de Fabricação");
    CAMPO(p, T::tcStr, "J18", "tpPint", 0, 1, 1, v.tpPint, "Tipo de Pintura");
    CAMPO(p, T::tcInt, "J19", "tpVeic", 0, 2, 1, v.tpVeic, "Tipo de Veículo");
    CAMPO(p, T::tcInt, "J20", "espVeic", 0, 1, 1, v.espVeic, "Espécie de veículo");
    CAMPO(p, T::tcStr, "J21", "VIN", 0, 1, 1, v.VIN, "Condição do VIN");
    CAMPO(p, T::tcStr, "J22", "condVeic", 0, 1, 1, CondicaoVeiculoToStr(v.condVeic), "Condições do Veículo");
    CAMPO(p, T::tcStr, "J23", "cMod", 0, 6, 1, v.cMod, "Modelo do Veículo");
    if (v200) {
        CAMPO(p, T::tcStr, "J24", "cCorDENATRAN", 0, 2, 1, v.cCorDENATRAN, "Código da Cor DENATRAN");
        CAMPO(p, T::tcInt, "J25", "lota", 1, 3, 1, v.lota, "Indicador de lotação");
        CAMPO(p, T::tcInt, "J26", "tpRest", 1, 1, 1, v.tpRest, "Restrição");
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
            CAMPO(p, T::tcStr, "K01a", "cProdANVISA", 6, 13, 1, m->cProdANVISA,
                  "Código de Produto da ANVISA");
            CAMPO(p, T::tcStr, "K01b", "xMotivoIsencao", 1, 255, 0, m->xMotivoIsencao,
                  "Código de Produto da ANVISA");
        } else {
            CAMPO(p, T::tcStr, "K02", "nLote", 1, 20, 1, m->nLote, "Número do Lote do medicamento");
            CAMPO(p, T::tcDe3, "K03", "qLote", 0, 11, 1, m->qLote.toDouble(),
                  "Quantidade de produto no Lote do medicamento");
            CAMPO(p, T::tcDat, "K04", "dFab", 10, 10, 1, m->dFab, "Data de fabricação");
            CAMPO(p, T::tcDat, "K05", "dVal", 10, 10, 1, m->dVal, "Data de validade");
        }
        CAMPO(p, T::tcDe2, "K06", "vPMC", 0, 15, 1, m->vPMC.toDouble(), "Preço Máximo ao Consumidor");
        r.push_back(std::move(no));
    }
    const int limite = v400 ? 1 : 500;
    if (lista.Count() > limite)
        wAlerta(QStringLiteral("K01"), QStringLiteral("med"), numeroDoItem, maximo(limite));
    return r;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarArma(int i) {
    Nodes r;
    const TArmaCollection& lista = FNFe->Det[i]->Prod.arma;
    for (const auto& a : lista) {
        Node no = CreateElement(QStringLiteral("arma"));
        TRUVeXmlNode* p = no.get();
        CAMPO(p, T::tcStr, "L02", "tpArma", 1, 1, 1, TipoArmaToStr(a->tpArma),
              "Indicador do tipo de arma de fogo");
        CAMPO(p, T::tcStr, "L03", "nSerie", 1, 15, 1, a->nSerie, "Número de série");
        CAMPO(p, T::tcStr, "L04", "nCano", 1, 15, 1, a->nCano, "Numero de série do cano");
        CAMPO(p, T::tcStr, "L05", "descr", 1, 256, 1, a->descr, "Descrição completa");
        r.push_back(std::move(no));
    }
    if (lista.Count() > 500)
        wAlerta(QStringLiteral("L01"), QStringLiteral("arma"), numeroDoItem, maximo(500));
    return r;
}

// Fuel.

namespace {
// ANP code of LPG, the only product that carries the blend percentages.
constexpr int anpGLP = 210203001;

bool positivo(const Currency& v) {
    return v.toDouble() > 0;
}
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
    CAMPO(p, T::tcInt, "L102", "cProdANP", 9, 9, 1, c.cProdANP, "Código do produto ANP");
    if (!(FVersao >= 400)) {
        CAMPO(p, T::tcDe4, "L102a", "pMixGN", 0, 6, 0, c.pMixGN.toDouble(), "Percentual de Gás Natural");
    } else {
        CAMPO(p, T::tcStr, "LA03", "descANP", 2, 95, 1, c.descANP, "Descrição do produto conforme ANP");
        if (c.cProdANP == anpGLP) {
            gerarPercentualGLP(p, "LA03a", "pGLP", c.pGLP,
                               QStringLiteral("Percentual do GLP derivado do petróleo no produto GLP"));
            gerarPercentualGLP(
                p, "LA03b", "pGNn", c.pGNn,
                QStringLiteral("Percentual de Gás Natural Nacional – GLGNn para o produto GLP"));
            gerarPercentualGLP(
                p, "LA03c", "pGNi", c.pGNi,
                QStringLiteral("Percentual de Gás Natural Importado – GLGNi para o produto GLP"));
            CAMPO(p, T::tcDe2, "LA03d", "vPart", 1, 15, 0, c.vPart.toDouble(), "Valor de partida");
        }
    }
    if (!c.CODIF.trimmed().isEmpty())
        CAMPO(p, T::tcEsp, "L103", "CODIF", 0, 21, 1, c.CODIF, "Código de autorização / registro do CODIF");
    if (c.qTemp != Currency(0))
        CAMPO(p, T::tcDe4, "L104", "qTemp", 1, 16, 1, c.qTemp.toDouble(),
              "Quantidade de combustível faturada à temperatura ambiente.");

    const bool icmsProprio = positivo(c.ICMS.vBCICMS) || positivo(c.ICMS.vICMS) ||
                             positivo(c.ICMS.vBCICMSST) || positivo(c.ICMS.vICMSST) ||
                             positivo(c.ICMSInter.vBCICMSSTDest) || positivo(c.ICMSInter.vICMSSTDest) ||
                             positivo(c.ICMSCons.vBCICMSSTCons) || positivo(c.ICMSCons.vICMSSTCons);
    if ((FVersao >= 200) || !icmsProprio) {
        gerarUFCons(p, c.UFcons);
        append(p, GerarCIDE(i));
        if (c.encerrante.nBico > 0)
            append(p, GerarEncerrante(i));
        CAMPO(p, T::tcDe4, "LA17", "pBio", 1, 7, 0, c.pBio.toDouble(),
              "Percentual do índice de mistura do Biodiesel");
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
    append(p, AddNode(T::tcStr, QStringLiteral("L120"), QStringLiteral("UFCons"), 2, 2, 1, UF, d));
    if (!nfe_servicos::validarUF(UF))
        wAlerta(QStringLiteral("L120"), QStringLiteral("UFcons"), d, conteudoInvalido);
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarCIDE(int i) {
    const TCIDE& c = FNFe->Det[i]->Prod.comb.CIDE;
    if (!(positivo(c.qBCProd) || positivo(c.vAliqProd) || positivo(c.vCIDE)))
        return nullptr;
    Node no = CreateElement(QStringLiteral("CIDE"));
    TRUVeXmlNode* p = no.get();
    CAMPO(p, T::tcDe4, "L106", "qBCProd", 1, 16, 1, c.qBCProd.toDouble(), "BC da CIDE");
    CAMPO(p, T::tcDe4, "L107", "vAliqProd", 1, 15, 1, c.vAliqProd.toDouble(), "Valor da alíquota (em reais)");
    CAMPO(p, T::tcDe2, "L108", "vCIDE", 1, 15, 1, c.vCIDE.toDouble(), "Valor da CIDE");
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarEncerrante(int i) {
    const Tencerrante& e = FNFe->Det[i]->Prod.comb.encerrante;
    Node no = CreateElement(QStringLiteral("encerrante"));
    TRUVeXmlNode* p = no.get();
    CAMPO(p, T::tcInt, "LA12", "nBico", 1, 3, 1, e.nBico, "Número de identificação do bico");
    CAMPO(p, T::tcInt, "LA13", "nBomba", 1, 3, 0, e.nBomba, "Número de identificação da bomba");
    CAMPO(p, T::tcInt, "LA14", "nTanque", 1, 3, 1, e.nTanque, "Número de identificação do tanque");
    CAMPO(p, T::tcDe3, "LA15", "vEncIni", 1, 15, 1, e.vEncIni.toDouble(),
          "Valor do Encerrante no início do abastecimento");
    CAMPO(p, T::tcDe3, "LA16", "vEncFin", 1, 15, 1, e.vEncFin.toDouble(),
          "Valor do Encerrante no final do abastecimento");
    return no;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarOrigComb(int i) {
    Nodes r;
    const TorigCombCollection& lista = FNFe->Det[i]->Prod.comb.origComb;
    for (const auto& o : lista) {
        Node no = CreateElement(QStringLiteral("origComb"));
        TRUVeXmlNode* p = no.get();
        CAMPO(p, T::tcStr, "LA19", "indImport", 1, 1, 1, indImportToStr(o->indImport), "");
        CAMPO(p, T::tcInt, "LA20", "cUFOrig", 2, 2, 1, o->cUFOrig, "");
        CAMPO(p, T::tcDe4, "LA21", "pOrig", 1, 7, 1, o->pOrig.toDouble(), "");
        r.push_back(std::move(no));
    }
    if (lista.Count() > 30)
        wAlerta(QStringLiteral("LA18"), QStringLiteral("origComb"), QString(), maximo(30));
    return r;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarICMSComb(int i) {
    const TICMSComb& c = FNFe->Det[i]->Prod.comb.ICMS;
    Node no = CreateElement(QStringLiteral("ICMSComb"));
    TRUVeXmlNode* p = no.get();
    CAMPO(p, T::tcDe2, "L110", "vBCICMS", 1, 15, 1, c.vBCICMS.toDouble(), "BC do ICMS");
    CAMPO(p, T::tcDe2, "L111", "vICMS", 1, 15, 1, c.vICMS.toDouble(), "Valor do ICMS");
    CAMPO(p, T::tcDe2, "L112", "vBCICMSST", 1, 15, 1, c.vBCICMSST.toDouble(), "BC do ICMS ST retido");
    CAMPO(p, T::tcDe2, "L113", "vICMSST", 1, 15, 1, c.vICMSST.toDouble(),
          "Valor do ICMS Substituição Tributaria");
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarICMSInter(int i) {
    const TICMSInter& c = FNFe->Det[i]->Prod.comb.ICMSInter;
    if (!(positivo(c.vBCICMSSTDest) || positivo(c.vICMSSTDest)))
        return nullptr;
    Node no = CreateElement(QStringLiteral("ICMSInter"));
    TRUVeXmlNode* p = no.get();
    CAMPO(p, T::tcDe2, "L115", "vBCICMSSTDest", 1, 15, 1, c.vBCICMSSTDest.toDouble(),
          "BC do ICMS ST da UF de destino");
    CAMPO(p, T::tcDe2, "L116", "vICMSSTDest", 1, 15, 1, c.vICMSSTDest.toDouble(),
          "Valor do ICMS Substituição Tributaria da UF de Destino");
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarICMSCons(int i) {
    const TICMSCons& c = FNFe->Det[i]->Prod.comb.ICMSCons;
    if (!(positivo(c.vBCICMSSTCons) || positivo(c.vICMSSTCons)) && c.UFcons.trimmed().isEmpty())
        return nullptr;
    Node no = CreateElement(QStringLiteral("ICMSCons"));
    TRUVeXmlNode* p = no.get();
    CAMPO(p, T::tcDe2, "L118", "vBCICMSSTCons", 1, 15, 1, c.vBCICMSSTCons.toDouble(),
          "Valor do ICMS ST da UF de consumo");
    CAMPO(p, T::tcDe2, "L119", "vICMSSTCons", 1, 15, 1, c.vICMSSTCons.toDouble(),
          "Valor do ICMS Substituição Tributaria da UF de Consumo");
    gerarUFCons(p, c.UFcons);
    return no;
}

#undef CAMPO

// ---------------------------------------------------------------------------------------------------------------
// Reading

using namespace talvex::dfe;

void TNFeXmlReader::LerDet(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TDetCollectionItem* item = FNFe->Det.New();
    // Items are numbered by their place in the document, whatever the attribute says.
    item->Prod.nItem = FNFe->Det.Count();
    item->infAdProd = texto(ANode, "infAdProd");
    LerProd(item, filho(ANode, "prod"));
    LerImposto(item, filho(ANode, "imposto"));
    if (const TRUVeXmlNode* devol = filho(ANode, "impostoDevol")) {
        item->pDevol = talvex::dfe::valor(devol, "pDevol");
        if (const TRUVeXmlNode* ipi = filho(devol, "IPI"))
            item->vIPIDevol = talvex::dfe::valor(ipi, "vIPIDevol");
    }
    LerObsItem(item, filho(ANode, "obsItem"));
    item->vItem = talvex::dfe::valor(ANode, "vItem");
    nfe_reforma::LerDFeReferenciado(item->DFeReferenciado, filho(ANode, "DFeReferenciado"));
}

void TNFeXmlReader::LerObsItem(TDetCollectionItem* item, const TRUVeXmlNode* ANode) {
    if (!item || !ANode)
        return;
    const auto ler = [](TobsItem& obs, const TRUVeXmlNode* no) {
        if (!no)
            return;
        if (const TRUVeXmlAttribute* campo = no->Attributes().Items(QStringLiteral("xCampo")))
            obs.xCampo = campo->Content();
        obs.xTexto = texto(no, "xTexto");
    };
    ler(item->obsCont, filho(ANode, "obsCont"));
    ler(item->obsFisco, filho(ANode, "obsFisco"));
}

void TNFeXmlReader::LerProd(TDetCollectionItem* item, const TRUVeXmlNode* ANode) {
    if (!item || !ANode)
        return;
    TProd& p = item->Prod;
    const bool v400 = FVersao >= 400;
    bool ok = false;
    p.cProd = texto(ANode, "cProd");
    p.cEAN = texto(ANode, "cEAN");
    p.cBarra = texto(ANode, "cBarra");
    p.xProd = texto(ANode, "xProd");
    p.NCM = texto(ANode, "NCM");
    p.CEST = texto(ANode, "CEST");
    if (v400) {
        p.indEscala = StrToIndEscala(ok, texto(ANode, "indEscala"));
        p.CNPJFab = texto(ANode, "CNPJFab");
        p.cBenef = texto(ANode, "cBenef");
        for (const TRUVeXmlNode* g : talvex::dfe::filhos(ANode, "gCred")) {
            TCredPresumidoCollectionItem* c = p.CredPresumido.New();
            c->cCredPresumido = texto(g, "cCredPresumido");
            c->pCredPresumido = decimal(g, "pCredPresumido");
            c->vCredPresumido = decimal(g, "vCredPresumido");
        }
    }
    p.tpCredPresIBSZFM = StrToTpCredPresIBSZFM(texto(ANode, "tpCredPresIBSZFM"));
    p.EXTIPI = texto(ANode, "EXTIPI");
    p.CFOP = texto(ANode, "CFOP");
    p.uCom = texto(ANode, "uCom");
    p.qCom = talvex::dfe::valor(ANode, "qCom");
    p.vUnCom = decimal(ANode, "vUnCom");
    p.vProd = talvex::dfe::valor(ANode, "vProd");
    p.cEANTrib = texto(ANode, "cEANTrib");
    p.cBarraTrib = texto(ANode, "cBarraTrib");
    p.uTrib = texto(ANode, "uTrib");
    p.qTrib = talvex::dfe::valor(ANode, "qTrib");
    p.vUnTrib = decimal(ANode, "vUnTrib");
    p.vFrete = talvex::dfe::valor(ANode, "vFrete");
    p.vSeg = talvex::dfe::valor(ANode, "vSeg");
    p.vDesc = talvex::dfe::valor(ANode, "vDesc");
    p.vOutro = talvex::dfe::valor(ANode, "vOutro");
    p.IndTot = StrToIndicadorTotal(ok, texto(ANode, "indTot"));
    if (!ok)
        p.IndTot = TDFeIndicadorTotal::itNaoSomaTotalNFe;
    const QString usado = texto(ANode, "indBemMovelUsado");
    if (usado == IndicadorExToStr(TIndicadorEx::tieSim))
        p.indBemMovelUsado = TIndicadorEx::tieSim;
    else if (usado == IndicadorExToStr(TIndicadorEx::tieNao))
        p.indBemMovelUsado = TIndicadorEx::tieNao;
    else
        p.indBemMovelUsado = TIndicadorEx::tieNenhum;
    p.xPed = texto(ANode, "xPed");
    p.nItemPed = texto(ANode, "nItemPed");
    p.nRECOPI = texto(ANode, "nRECOPI");
    p.nFCI = texto(ANode, "nFCI");

    for (const TRUVeXmlNode* n : filhos(ANode, "NVE"))
        p.NVE.New()->NVE = n->Content().trimmed();
    p.DI.Clear();
    for (const TRUVeXmlNode* n : filhos(ANode, "DI"))
        LerDI(item, n);
    p.detExport.Clear();
    for (const TRUVeXmlNode* n : filhos(ANode, "detExport"))
        LerDetExport(item, n);
    p.rastro.Clear();
    for (const TRUVeXmlNode* n : filhos(ANode, "rastro"))
        LerRastro(item, n);
    LerVeicProd(item, filho(ANode, "veicProd"));
    p.med.Clear();
    for (const TRUVeXmlNode* n : filhos(ANode, "med"))
        LerMed(item, n);
    p.arma.Clear();
    for (const TRUVeXmlNode* n : filhos(ANode, "arma"))
        LerArma(item, n);
    LerComb(item, filho(ANode, "comb"));
}

void TNFeXmlReader::LerDI(TDetCollectionItem* item, const TRUVeXmlNode* ANode) {
    if (!item || !ANode)
        return;
    TDICollectionItem* di = item->Prod.DI.New();
    bool ok = false;
    di->nDi = texto(ANode, "nDI");
    di->dDi = data(ANode, "dDI");
    di->xLocDesemb = texto(ANode, "xLocDesemb");
    di->UFDesemb = texto(ANode, "UFDesemb");
    di->dDesemb = data(ANode, "dDesemb");
    // Read as numbers: an absent element is "0", no code, and so the table's first value.
    di->tpViaTransp = StrToTipoViaTransp(ok, QString::number(inteiro(ANode, "tpViaTransp")));
    di->vAFRMM = talvex::dfe::valor(ANode, "vAFRMM");
    di->tpIntermedio = StrToTipoIntermedio(ok, QString::number(inteiro(ANode, "tpIntermedio")));
    di->CNPJ = ObterCNPJCPF(ANode);
    di->UFTerceiro = texto(ANode, "UFTerceiro");
    di->cExportador = texto(ANode, "cExportador");
    di->adi.Clear();
    for (const TRUVeXmlNode* n : talvex::dfe::filhos(ANode, "adi")) {
        TAdiCollectionItem* a = di->adi.New();
        a->nAdicao = inteiro(n, "nAdicao");
        a->nSeqAdi = inteiro(n, "nSeqAdic");
        a->cFabricante = texto(n, "cFabricante");
        a->vDescDI = talvex::dfe::valor(n, "vDescDI");
        a->nDraw = texto(n, "nDraw");
    }
}

void TNFeXmlReader::LerDetExport(TDetCollectionItem* item, const TRUVeXmlNode* ANode) {
    if (!item || !ANode)
        return;
    TdetExportCollectionItem* e = item->Prod.detExport.New();
    e->nDraw = texto(ANode, "nDraw");
    if (const TRUVeXmlNode* ind = filho(ANode, "exportInd")) {
        e->nRE = texto(ind, "nRE");
        e->chNFe = texto(ind, "chNFe");
        e->qExport = talvex::dfe::valor(ind, "qExport");
    }
}

void TNFeXmlReader::LerRastro(TDetCollectionItem* item, const TRUVeXmlNode* ANode) {
    if (!item || !ANode)
        return;
    TRastroCollectionItem* r = item->Prod.rastro.New();
    r->nLote = texto(ANode, "nLote");
    r->qLote = talvex::dfe::valor(ANode, "qLote");
    r->dFab = data(ANode, "dFab");
    r->dVal = data(ANode, "dVal");
    r->cAgreg = texto(ANode, "cAgreg");
}

void TNFeXmlReader::LerVeicProd(TDetCollectionItem* item, const TRUVeXmlNode* ANode) {
    if (!item || !ANode)
        return;
    TveicProd& v = item->Prod.veicProd;
    bool ok = false;
    v.tpOP = StrTotpOP(ok, texto(ANode, "tpOp"));
    if (!ok)
        v.tpOP = TDFeTipoOperacao::toVendaConcessionaria;
    v.chassi = texto(ANode, "chassi");
    v.cCor = texto(ANode, "cCor");
    v.xCor = texto(ANode, "xCor");
    v.pot = texto(ANode, "pot");
    v.Cilin = texto(ANode, "cilin");
    v.pesoL = texto(ANode, "pesoL");
    v.pesoB = texto(ANode, "pesoB");
    v.nSerie = texto(ANode, "nSerie");
    v.tpComb = texto(ANode, "tpComb");
    v.nMotor = texto(ANode, "nMotor");
    v.CMT = texto(ANode, "CMT");
    v.dist = texto(ANode, "dist");
    v.anoMod = inteiro(ANode, "anoMod");
    v.anoFab = inteiro(ANode, "anoFab");
    v.tpPint = texto(ANode, "tpPint");
    v.tpVeic = inteiro(ANode, "tpVeic");
    v.espVeic = inteiro(ANode, "espVeic");
    v.VIN = texto(ANode, "VIN");
    v.condVeic = StrToCondicaoVeiculo(ok, texto(ANode, "condVeic"));
    if (!ok)
        v.condVeic = TDFeCondicaoVeiculo::cvAcabado;
    v.cMod = texto(ANode, "cMod");
    v.cCorDENATRAN = texto(ANode, "cCorDENATRAN");
    v.lota = inteiro(ANode, "lota");
    v.tpRest = inteiro(ANode, "tpRest");
}

void TNFeXmlReader::LerMed(TDetCollectionItem* item, const TRUVeXmlNode* ANode) {
    if (!item || !ANode)
        return;
    TMedCollectionItem* m = item->Prod.med.New();
    m->cProdANVISA = texto(ANode, "cProdANVISA");
    m->xMotivoIsencao = texto(ANode, "xMotivoIsencao");
    m->nLote = texto(ANode, "nLote");
    m->qLote = talvex::dfe::valor(ANode, "qLote");
    m->dFab = data(ANode, "dFab");
    m->dVal = data(ANode, "dVal");
    m->vPMC = talvex::dfe::valor(ANode, "vPMC");
}

void TNFeXmlReader::LerArma(TDetCollectionItem* item, const TRUVeXmlNode* ANode) {
    if (!item || !ANode)
        return;
    TArmaCollectionItem* a = item->Prod.arma.New();
    bool ok = false;
    a->tpArma = StrToTipoArma(ok, texto(ANode, "tpArma"));
    if (!ok)
        a->tpArma = TDFeTipoArma::taUsoPermitido;
    a->nSerie = texto(ANode, "nSerie");
    a->nCano = texto(ANode, "nCano");
    a->descr = texto(ANode, "descr");
}

void TNFeXmlReader::LerComb(TDetCollectionItem* item, const TRUVeXmlNode* ANode) {
    if (!item || !ANode)
        return;
    TComb& c = item->Prod.comb;
    c.cProdANP = inteiro(ANode, "cProdANP");
    c.pMixGN = talvex::dfe::valor(ANode, "pMixGN");
    c.descANP = texto(ANode, "descANP");
    c.pGLP = talvex::dfe::valor(ANode, "pGLP");
    c.pGNn = talvex::dfe::valor(ANode, "pGNn");
    c.pGNi = talvex::dfe::valor(ANode, "pGNi");
    c.vPart = talvex::dfe::valor(ANode, "vPart");
    c.CODIF = texto(ANode, "CODIF");
    c.qTemp = talvex::dfe::valor(ANode, "qTemp");
    c.UFcons = texto(ANode, "UFCons");
    if (const TRUVeXmlNode* n = filho(ANode, "CIDE")) {
        c.CIDE.qBCProd = talvex::dfe::valor(n, "qBCProd");
        c.CIDE.vAliqProd = talvex::dfe::valor(n, "vAliqProd");
        c.CIDE.vCIDE = talvex::dfe::valor(n, "vCIDE");
    }
    if (const TRUVeXmlNode* n = filho(ANode, "encerrante")) {
        c.encerrante.nBico = inteiro(n, "nBico");
        c.encerrante.nBomba = inteiro(n, "nBomba");
        c.encerrante.nTanque = inteiro(n, "nTanque");
        c.encerrante.vEncIni = talvex::dfe::valor(n, "vEncIni");
        c.encerrante.vEncFin = talvex::dfe::valor(n, "vEncFin");
    }
    c.pBio = talvex::dfe::valor(ANode, "pBio");
    for (const TRUVeXmlNode* n : talvex::dfe::filhos(ANode, "origComb")) {
        TorigCombCollectionItem* o = c.origComb.New();
        bool ok = false;
        o->indImport = StrToindImport(ok, texto(n, "indImport"));
        if (!ok)
            o->indImport = TindImport::iiNacional;
        o->cUFOrig = inteiro(n, "cUFOrig");
        o->pOrig = talvex::dfe::valor(n, "pOrig");
    }
    if (const TRUVeXmlNode* n = filho(ANode, "ICMSComb")) {
        c.ICMS.vBCICMS = talvex::dfe::valor(n, "vBCICMS");
        c.ICMS.vICMS = talvex::dfe::valor(n, "vICMS");
        c.ICMS.vBCICMSST = talvex::dfe::valor(n, "vBCICMSST");
        c.ICMS.vICMSST = talvex::dfe::valor(n, "vICMSST");
    }
    if (const TRUVeXmlNode* n = filho(ANode, "ICMSInter")) {
        c.ICMSInter.vBCICMSSTDest = talvex::dfe::valor(n, "vBCICMSSTDest");
        c.ICMSInter.vICMSSTDest = talvex::dfe::valor(n, "vICMSSTDest");
    }
    if (const TRUVeXmlNode* n = filho(ANode, "ICMSCons")) {
        c.ICMSCons.vBCICMSSTCons = talvex::dfe::valor(n, "vBCICMSSTCons");
        c.ICMSCons.vICMSSTCons = talvex::dfe::valor(n, "vICMSSTCons");
        c.ICMSCons.UFcons = texto(n, "UFCons");
    }
}
