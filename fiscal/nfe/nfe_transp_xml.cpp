// The transp group: writing and reading.

#include "fiscal/dfe/dfe_util.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_model_servicos.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"

using T = TRUVeTipoCampo;
using dfe_util::onlyDigits;
using namespace RUVeNFeConversao;

namespace {
const QString conteudoInvalido = QStringLiteral("Conteúdo inválido");
const QString siglaUF = QStringLiteral("Sigla da UF");
const QString placaVeiculo = QStringLiteral("Placa do Veículo");
const QString registroANTT = QStringLiteral("Registro Nacional de Transportador de Carga (ANTT)");
} // namespace

TNFeXmlWriter::Node TNFeXmlWriter::GerarTransp() {
    const TTransp& t = FNFe->Transp;
    Node no = CreateElement(QStringLiteral("transp"));
    TRUVeXmlNode* p = no.get();
    append(p, AddNode(T::tcStr, QStringLiteral("X02"), QStringLiteral("modFrete"), 1, 1, 1,
                      ModalidadeFreteToStr(t.modFrete), QStringLiteral("Modalidade do Frete")));
    append(p, GerarTransporta());
    append(p, GerarretTransp());
    append(p, GerarveicTransp());
    append(p, GerarReboque());
    append(p, AddNode(T::tcStr, QStringLiteral("X25a"), QStringLiteral("vagao"), 1, 20, 0, t.vagao,
                      QStringLiteral("Identificação do vagão")));
    append(p, AddNode(T::tcStr, QStringLiteral("X25b"), QStringLiteral("balsa"), 1, 20, 0, t.balsa,
                      QStringLiteral("Identificação da balsa")));
    append(p, GerarVol());
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarTransporta() {
    const TTransporta& c = FNFe->Transp.Transporta;
    const auto preenchido = [](const QString& s) { return !s.trimmed().isEmpty(); };
    if (!preenchido(c.CNPJCPF) && !preenchido(c.xNome) && !preenchido(c.IE) && !preenchido(c.xEnder) &&
        !preenchido(c.xMun) && !preenchido(c.UF))
        return nullptr;

    Node no = CreateElement(QStringLiteral("transporta"));
    TRUVeXmlNode* p = no.get();
    if (preenchido(c.CNPJCPF))
        append(p, AddNodeCNPJCPF(QStringLiteral("X04"), QStringLiteral("X05"), c.CNPJCPF));
    append(p, AddNode(T::tcStr, QStringLiteral("X06"), QStringLiteral("xNome"), 1, 60, 0, c.xNome,
                      QStringLiteral("Razão social ou Nome")));
    const QString dIE = QStringLiteral("Inscrição Estadual");
    if (c.IE.trimmed() == QLatin1String("ISENTO")) {
        append(p, AddNode(T::tcStr, QStringLiteral("X07"), QStringLiteral("IE"), 2, 14, 0,
                          QStringLiteral("ISENTO"), dIE));
    } else {
        append(p, AddNode(T::tcStr, QStringLiteral("X07"), QStringLiteral("IE"), 2, 14, 0, onlyDigits(c.IE),
                          dIE));
        if (Opcoes().ValidarInscricoes && !c.IE.isEmpty() && !nfe_servicos::validarIE(c.IE, c.UF))
            wAlerta(QStringLiteral("X07"), QStringLiteral("IE"), dIE, conteudoInvalido);
    }
    append(p, AddNode(T::tcStr, QStringLiteral("X08"), QStringLiteral("xEnder"), 1, 60, 0, c.xEnder,
                      QStringLiteral("Endereço Completo")));
    append(p, AddNode(T::tcStr, QStringLiteral("X09"), QStringLiteral("xMun"), 1, 60, 0, c.xMun,
                      QStringLiteral("Nome do município")));
    if (preenchido(c.UF)) {
        append(p, AddNode(T::tcStr, QStringLiteral("X10"), QStringLiteral("UF"), 1, 2, 0, c.UF, siglaUF));
        if (!nfe_servicos::validarUF(c.UF))
            wAlerta(QStringLiteral("X10"), QStringLiteral("UF"), siglaUF, conteudoInvalido);
    }
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarretTransp() {
    const TretTransp& r = FNFe->Transp.retTransp;
    const Currency zero;
    if (!(r.vServ > zero || r.vBCRet > zero || r.pICMSRet > zero || r.vICMSRet > zero ||
          !r.CFOP.trimmed().isEmpty() || r.cMunFG > 0))
        return nullptr;

    Node no = CreateElement(QStringLiteral("retTransp"));
    TRUVeXmlNode* p = no.get();
    append(p, AddNode(
                  T::tcDe2, QStringLiteral("X12"), QStringLiteral("vServ"), 1, 15, 1, r.vServ.toDouble(),
                  QStringLiteral("Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / "
                                 "Valor do Serviço")));
    append(p, AddNode(T::tcDe2, QStringLiteral("X13"), QStringLiteral("vBCRet"), 1, 15, 1,
                      r.vBCRet.toDouble(), QStringLiteral("BC da Retenção do ICMS")));
    append(p, AddNode(T::tcDe2, QStringLiteral("X14"), QStringLiteral("pICMSRet"), 1, 5, 1,
                      r.pICMSRet.toDouble(), QStringLiteral("Alíquota da Retenção")));
    append(p, AddNode(T::tcDe2, QStringLiteral("X15"), QStringLiteral("vICMSRet"), 1, 15, 1,
                      r.vICMSRet.toDouble(), QStringLiteral("Valor do ICMS Retido")));
    append(p, AddNode(T::tcEsp, QStringLiteral("X16"), QStringLiteral("CFOP"), 4, 4, 1, onlyDigits(r.CFOP),
                      QStringLiteral("CFOP")));
    const QString dMun = QStringLiteral("Código do Município FG");
    append(p, AddNode(T::tcStr, QStringLiteral("X17"), QStringLiteral("cMunFG"), 7, 7, 1,
                      QString::number(r.cMunFG), dMun));
    if (!nfe_servicos::validarMunicipio(r.cMunFG))
        wAlerta(QStringLiteral("X17"), QStringLiteral("cMunFG"), dMun, conteudoInvalido);
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarveicTransp() {
    const TveicTransp& v = FNFe->Transp.veicTransp;
    if (v.placa.trimmed().isEmpty() && v.UF.trimmed().isEmpty() && v.RNTC.trimmed().isEmpty())
        return nullptr;
    Node no = CreateElement(QStringLiteral("veicTransp"));
    TRUVeXmlNode* p = no.get();
    append(p,
           AddNode(T::tcStr, QStringLiteral("X19"), QStringLiteral("placa"), 6, 7, 1, v.placa, placaVeiculo));
    append(p, AddNode(T::tcStr, QStringLiteral("X20"), QStringLiteral("UF"), 2, 2, 0, v.UF, siglaUF));
    if (!v.UF.isEmpty() && !nfe_servicos::validarUF(v.UF))
        wAlerta(QStringLiteral("X20"), QStringLiteral("UF"), siglaUF, conteudoInvalido);
    append(p,
           AddNode(T::tcStr, QStringLiteral("X21"), QStringLiteral("RNTC"), 1, 20, 0, v.RNTC, registroANTT));
    return no;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarReboque() {
    Nodes r;
    const TReboqueCollection& l = FNFe->Transp.Reboque;
    for (int i = 0; i < l.Count(); ++i) {
        const TReboqueCollectionItem& item = *l[i];
        Node no = CreateElement(QStringLiteral("reboque"));
        TRUVeXmlNode* p = no.get();
        append(p, AddNode(T::tcStr, QStringLiteral("X23"), QStringLiteral("placa"), 6, 7, 1, item.placa,
                          placaVeiculo));
        append(p, AddNode(T::tcStr, QStringLiteral("X24"), QStringLiteral("UF"), 2, 2, 0, item.UF, siglaUF));
        if (!item.UF.isEmpty() && !nfe_servicos::validarUF(item.UF))
            wAlerta(QStringLiteral("X24"), QStringLiteral("UF"), siglaUF, conteudoInvalido);
        append(p, AddNode(T::tcStr, QStringLiteral("X25"), QStringLiteral("RNTC"), 1, 20, 0, item.RNTC,
                          registroANTT));
        r.push_back(std::move(no));
    }
    if (l.Count() > 5)
        wAlerta(QStringLiteral("X22"), QStringLiteral("reboque"), QStringLiteral("Reboque"),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 5"));
    return r;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarVol() {
    Nodes r;
    const TVolCollection& l = FNFe->Transp.Vol;
    for (int i = 0; i < l.Count(); ++i) {
        const TVolCollectionItem& v = *l[i];
        Node no = CreateElement(QStringLiteral("vol"));
        TRUVeXmlNode* p = no.get();
        // A count of zero is still written: the element is mandatory within the volume.
        append(p, AddNode(T::tcInt, QStringLiteral("X27"), QStringLiteral("qVol"), 1, 15, 1, v.qVol,
                          QStringLiteral("Quantidade de volumes transportados")));
        append(p, AddNode(T::tcStr, QStringLiteral("X28"), QStringLiteral("esp"), 1, 60, 0, v.esp,
                          QStringLiteral("Espécie dos volumes transportados")));
        append(p, AddNode(T::tcStr, QStringLiteral("X29"), QStringLiteral("marca"), 1, 60, 0, v.marca,
                          QStringLiteral("Marca dos volumes transportados")));
        append(p, AddNode(T::tcStr, QStringLiteral("X30"), QStringLiteral("nVol"), 1, 60, 0, v.nVol,
                          QStringLiteral("Numeração dos volumes transportados")));
        append(p, AddNode(T::tcDe3, QStringLiteral("X31"), QStringLiteral("pesoL"), 1, 15, 0,
                          v.pesoL.toDouble(), QStringLiteral("Peso Líquido (em kg)")));
        append(p, AddNode(T::tcDe3, QStringLiteral("X32"), QStringLiteral("pesoB"), 1, 15, 0,
                          v.pesoB.toDouble(), QStringLiteral("Peso Bruto (em kg)")));
        append(p, GerarLacres(v));
        r.push_back(std::move(no));
    }
    return r;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarLacres(const TVolCollectionItem& Vol) {
    Nodes r;
    for (int i = 0; i < Vol.Lacres.Count(); ++i) {
        Node no = CreateElement(QStringLiteral("lacres"));
        append(no.get(), AddNode(T::tcStr, QStringLiteral("X34"), QStringLiteral("nLacre"), 1, 60, 1,
                                 Vol.Lacres[i]->nLacre, QStringLiteral("Número dos Lacres")));
        r.push_back(std::move(no));
    }
    return r;
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

using namespace talvex::dfe;

void TNFeXmlReader::LerTransp(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TTransp& t = FNFe->Transp;
    bool ok = false;
    t.modFrete = StrToModalidadeFrete(ok, texto(ANode, "modFrete"));
    t.vagao = texto(ANode, "vagao");
    t.balsa = texto(ANode, "balsa");

    if (const TRUVeXmlNode* c = filho(ANode, "transporta")) {
        TTransporta& tr = t.Transporta;
        tr.CNPJCPF = ObterCNPJCPF(c);
        tr.xNome = texto(c, "xNome");
        tr.IE = texto(c, "IE");
        tr.xEnder = texto(c, "xEnder");
        tr.xMun = texto(c, "xMun");
        tr.UF = texto(c, "UF");
    }
    if (const TRUVeXmlNode* r = filho(ANode, "retTransp")) {
        TretTransp& rt = t.retTransp;
        rt.vServ = talvex::dfe::valor(r, "vServ");
        rt.vBCRet = talvex::dfe::valor(r, "vBCRet");
        rt.pICMSRet = talvex::dfe::valor(r, "pICMSRet");
        rt.vICMSRet = talvex::dfe::valor(r, "vICMSRet");
        rt.CFOP = texto(r, "CFOP");
        rt.cMunFG = inteiro(r, "cMunFG");
    }
    if (const TRUVeXmlNode* v = filho(ANode, "veicTransp")) {
        t.veicTransp.placa = texto(v, "placa");
        t.veicTransp.UF = texto(v, "UF");
        t.veicTransp.RNTC = texto(v, "RNTC");
    }
    t.Reboque.Clear();
    for (const TRUVeXmlNode* r : talvex::dfe::filhos(ANode, "reboque")) {
        TReboqueCollectionItem* item = t.Reboque.New();
        item->placa = texto(r, "placa");
        item->UF = texto(r, "UF");
        item->RNTC = texto(r, "RNTC");
    }
    t.Vol.Clear();
    for (const TRUVeXmlNode* v : talvex::dfe::filhos(ANode, "vol"))
        LerVol(v);
}

void TNFeXmlReader::LerVol(const TRUVeXmlNode* ANode) {
    TVolCollectionItem* v = FNFe->Transp.Vol.New();
    v->qVol = inteiro(ANode, "qVol");
    v->esp = texto(ANode, "esp");
    v->marca = texto(ANode, "marca");
    v->nVol = texto(ANode, "nVol");
    v->pesoL = talvex::dfe::valor(ANode, "pesoL");
    v->pesoB = talvex::dfe::valor(ANode, "pesoB");
    v->Lacres.Clear();
    for (const TRUVeXmlNode* l : talvex::dfe::filhos(ANode, "lacres"))
        v->Lacres.New()->nLacre = texto(l, "nLacre");
}
