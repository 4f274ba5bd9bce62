// The total group: writing and reading.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"

using T = TRUVeTipoCampo;

namespace {

bool positivo(const Currency& c) {
    return c.toDouble() > 0;
}

struct Campo {
    const char* id;
    const char* tag;
    Currency TICMSTot::*valor;
    int occ;
    double desde; // layout version from which the element is written
    const char* descr;
};

const Campo camposICMSTot[] = {
    {"W03", "vBC", &TICMSTot::vBC, 1, 0, "Valor da BC do ICMS"},
    {"W04", "vICMS", &TICMSTot::vICMS, 1, 0, "Valor do ICMS"},
    {"W04a", "vICMSDeson", &TICMSTot::vICMSDeson, 1, 3.10, "Valor do ICMS Desoneração"},
    {"W04c", "vFCPUFDest", &TICMSTot::vFCPUFDest, 0, 3.10, "Valor do ICMS"},
    {"W04e", "vICMSUFDest", &TICMSTot::vICMSUFDest, 0, 3.10, "Valor do ICMS"},
    {"W04g", "vICMSUFRemet", &TICMSTot::vICMSUFRemet, 0, 3.10, "Valor do ICMS"},
    {"W04h", "vFCP", &TICMSTot::vFCP, 1, 4.00, "Valor do ICMS relativo ao Fundo de Combate à Pobreza (FCP)"},
    {"W05", "vBCST", &TICMSTot::vBCST, 1, 0, "Valor da BC do ICMS ST"},
    {"W06", "vST", &TICMSTot::vST, 1, 0, "Valor TOTAL Icms substituição Tributária"},
    {"W06a", "vFCPST", &TICMSTot::vFCPST, 1, 4.00, "Valor do FCP retido por Substituição Tributária"},
    {"W06b", "vFCPSTRet", &TICMSTot::vFCPSTRet, 1, 4.00, "Valor do FCP retido por Substituição Tributária"},
    {"W06b1", "qBCMono", &TICMSTot::qBCMono, 0, 4.00, "Quantidade tributada"},
    {"W06c", "vICMSMono", &TICMSTot::vICMSMono, 0, 4.00, "Valor do ICMS próprio"},
    {"W06c1", "qBCMonoReten", &TICMSTot::qBCMonoReten, 0, 4.00, "Quantidade tributada sujeita a retenção"},
    {"W06d", "vICMSMonoReten", &TICMSTot::vICMSMonoReten, 0, 4.00, "Valor do ICMS com retenção"},
    {"W06d1", "qBCMonoRet", &TICMSTot::qBCMonoRet, 0, 4.00, "Quantidade tributada retida anteriormente"},
    {"W06e", "vICMSMonoRet", &TICMSTot::vICMSMonoRet, 0, 4.00, "Valor do ICMS retido anteriormente"},
    {"W07", "vProd", &TICMSTot::vProd, 1, 0, "Valor Total Bruto dos Produtos ou Serviços"},
    {"W08", "vFrete", &TICMSTot::vFrete, 1, 0, "Valor Total do Frete"},
    {"W09", "vSeg", &TICMSTot::vSeg, 1, 0, "Valor Total do Seguro"},
    {"W10", "vDesc", &TICMSTot::vDesc, 1, 0, "Valor do desconto"},
    {"W11", "vII", &TICMSTot::vII, 1, 0, "Valor do Imposto de Importação"},
    {"W12", "vIPI", &TICMSTot::vIPI, 1, 0, "Valor do Imposto sobre Produtos Industrializados"},
    {"W12a", "vIPIDevol", &TICMSTot::vIPIDevol, 1, 4.00, "Valor do IPI Devolvido"},
    {"W13", "vPIS", &TICMSTot::vPIS, 1, 0, "Valor do PIS"},
    {"W14", "vCOFINS", &TICMSTot::vCOFINS, 1, 0, "Valor do COFINS"},
    {"W15", "vOutro", &TICMSTot::vOutro, 1, 0, "Outras Despesas Acessórias"},
    {"W16", "vNF", &TICMSTot::vNF, 1, 0, "Valor Total do DF-e"},
    {"W16a", "vTotTrib", &TICMSTot::vTotTrib, 0, 0, "Valor Aproximado Total de Tributos"},
};

template <typename C> struct CampoDe {
    const char* id;
    const char* tag;
    Currency C::*valor;
    const char* descr;
};

const CampoDe<TISSQNtot> valoresISSQN[] = {
    {"W18", "vServ", &TISSQNtot::vServ,
     "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço"},
    {"W19", "vBC", &TISSQNtot::vBC, "Valor da BC do ICMS"},
    {"W20", "vISS", &TISSQNtot::vISS, "Valor do Imposto sobre Serviço"},
    {"W21", "vPIS", &TISSQNtot::vPIS, "Valor do PIS"},
    {"W22", "vCOFINS", &TISSQNtot::vCOFINS, "Valor do COFINS"},
};

const CampoDe<TISSQNtot> deducoesISSQN[] = {
    {"W22b", "vDeducao", &TISSQNtot::vDeducao, "Valor da Dedução"},
    {"W22c", "vOutro", &TISSQNtot::vOutro, "Valor Outras Deduções"},
    {"W22d", "vDescIncond", &TISSQNtot::vDescIncond, "Valor Desconto Incondicionado"},
    {"W22e", "vDescCond", &TISSQNtot::vDescCond, "Valor Desconto Condicionado"},
    {"W22f", "vISSRet", &TISSQNtot::vISSRet, "Valor Retenção ISS"},
};

const CampoDe<TretTrib> camposRetTrib[] = {
    {"W24", "vRetPIS", &TretTrib::vRetPIS, "Valor Retido do PIS"},
    {"W25", "vRetCOFINS", &TretTrib::vRetCOFINS, "Valor Retido do COFINS"},
    {"W26", "vRetCSLL", &TretTrib::vRetCSLL, "Valor Retido da CONTRIBUIÇÃO SOCIAL SOBRE O LUCRO LÍQUIDO"},
    {"W27", "vBCIRRF", &TretTrib::vBCIRRF, "Base de Cálculo do IRRF"},
    {"W28", "vIRRF", &TretTrib::vIRRF, "Valor do Imposto de Renda Retido na Fonte"},
    {"W29", "vBCRetPrev", &TretTrib::vBCRetPrev, "Base de Cálculo da Retenção da Previdência Social"},
    {"W30", "vRetPrev", &TretTrib::vRetPrev, "Valor da Retenção da Previdência Social"},
};

} // namespace

TNFeXmlWriter::Node TNFeXmlWriter::GerarTotal() {
    Node no = CreateElement(QStringLiteral("total"));
    TRUVeXmlNode* p = no.get();
    append(p, GerarICMSTot());
    append(p, GerarISSQNtot());
    append(p, GerarretTrib());
    append(p, nfe_reforma::GerarISTot(*this, FNFe->Total.ISTot));
    // Only a run that wrote an item IBSCBS group gets the totals, whatever their values.
    if (FpGerarGrupoIBSCBSTot)
        append(p, nfe_reforma::GerarIBSCBSTot(*this, FNFe->Total.IBSCBSTot));
    append(p, AddNode(T::tcDe2, QStringLiteral("W60"), QStringLiteral("vNFTot"), 1, 15, 0, FNFe->Total.vNFTot,
                      QStringLiteral("Valor Total da NF considerando os impostos por fora IBS, CBS e IS")));
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarICMSTot() {
    const TICMSTot& t = FNFe->Total.ICMSTot;
    const double versao = FNFe->infNFe.Versao;
    Node no = CreateElement(QStringLiteral("ICMSTot"));
    for (const Campo& c : camposICMSTot)
        if (versao >= c.desde - 1e-9)
            append(no.get(), AddNode(T::tcDe2, QString::fromUtf8(c.id), QString::fromUtf8(c.tag), 1, 15,
                                     c.occ, (t.*c.valor).toDouble(), QString::fromUtf8(c.descr)));
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarISSQNtot() {
    const TISSQNtot& t = FNFe->Total.ISSQNtot;
    bool algum = false;
    for (const auto& c : valoresISSQN)
        algum = algum || positivo(t.*c.valor);
    if (!algum)
        return nullptr;
    Node no = CreateElement(QStringLiteral("ISSQNtot"));
    TRUVeXmlNode* p = no.get();
    const auto de2 = [&](const CampoDe<TISSQNtot>& c) {
        append(p, AddNode(T::tcDe2, QString::fromUtf8(c.id), QString::fromUtf8(c.tag), 1, 15, 0,
                          (t.*c.valor).toDouble(), QString::fromUtf8(c.descr)));
    };
    for (const auto& c : valoresISSQN)
        de2(c);
    if (FNFe->infNFe.Versao >= 3.10 - 1e-9) {
        append(p, AddNode(T::tcDat, QStringLiteral("W22a"), QStringLiteral("dCompet"), 10, 10, 1, t.dCompet,
                          QStringLiteral("Data da Prestação do Serviço")));
        for (const auto& c : deducoesISSQN)
            de2(c);
        if (t.cRegTrib != TRegTribISSQN::RTISSNenhum)
            append(p, AddNode(T::tcStr, QStringLiteral("W22g"), QStringLiteral("cRegTrib"), 1, 1, 0,
                              RegTribISSQNToStr(t.cRegTrib),
                              QStringLiteral("Código do Regime Especial de Tributação")));
    }
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarretTrib() {
    const TretTrib& t = FNFe->Total.retTrib;
    bool algum = false;
    for (const auto& c : camposRetTrib)
        algum = algum || positivo(t.*c.valor);
    if (!algum)
        return nullptr;
    Node no = CreateElement(QStringLiteral("retTrib"));
    for (const auto& c : camposRetTrib)
        append(no.get(), AddNode(T::tcDe2, QString::fromUtf8(c.id), QString::fromUtf8(c.tag), 1, 15, 0,
                                 (t.*c.valor).toDouble(), QString::fromUtf8(c.descr)));
    return no;
}

void TNFeXmlReader::LerTotal(const TRUVeXmlNode* ANode) {
    using namespace nfe_leitura;
    if (!ANode)
        return;
    TTotal& total = FNFe->Total;
    const auto moeda = [](const TRUVeXmlNode* no, const char* tag) { return Currency(decimal(no, tag)); };
    if (const TRUVeXmlNode* g = filho(ANode, "ICMSTot"))
        for (const Campo& c : camposICMSTot)
            total.ICMSTot.*c.valor = moeda(g, c.tag);
    if (const TRUVeXmlNode* g = filho(ANode, "ISSQNtot")) {
        TISSQNtot& s = total.ISSQNtot;
        for (const auto& c : valoresISSQN)
            s.*c.valor = moeda(g, c.tag);
        if (FNFe->infNFe.Versao >= 3.00 - 1e-9) {
            s.dCompet = data(g, "dCompet");
            for (const auto& c : deducoesISSQN)
                s.*c.valor = moeda(g, c.tag);
            QString regime = texto(g, "cRegTrib");
            if (regime.isEmpty())
                regime = QStringLiteral("0");
            bool ok = false;
            s.cRegTrib = RUVeDFeConversao::StrToRegTribISSQN(ok, regime);
        }
    }
    if (const TRUVeXmlNode* g = filho(ANode, "retTrib"))
        for (const auto& c : camposRetTrib)
            total.retTrib.*c.valor = moeda(g, c.tag);
    nfe_reforma::LerTotais(total, ANode);
    if (filho(ANode, "vNFTot"))
        total.vNFTot = decimal(ANode, "vNFTot");
}
