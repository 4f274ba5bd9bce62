// The transp group: writing and reading.

#include "fiscal/dfe/dfe_util.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/campos_transp.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_model_servicos.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"

using T = TRUVeTipoCampo;
namespace f = talvex::nfe::campos;
using talvex::dfe::onlyDigits;
using namespace RUVeNFeConversao;

namespace {
const QString siglaUF = QStringLiteral("Sigla da UF");
const QString placaVeiculo = QStringLiteral("Placa do Veículo");
const QString registroANTT = QStringLiteral("Registro Nacional de Transportador de Carga (ANTT)");
} // namespace

TNFeXmlWriter::Node TNFeXmlWriter::GerarTransp() {
    const TTransp& t = FNFe->Transp;
    Node no = CreateElement(QStringLiteral("transp"));
    TRUVeXmlNode* p = no.get();
    append(p, talvex::dfe::escreverCampo(*this, f::transp::modFrete, ModalidadeFreteToStr(t.modFrete)));
    append(p, GerarTransporta());
    append(p, GerarretTransp());
    append(p, GerarveicTransp());
    append(p, GerarReboque());
    append(p, talvex::dfe::escreverCampo(*this, f::transp::vagao, t.vagao));
    append(p, talvex::dfe::escreverCampo(*this, f::transp::balsa, t.balsa));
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
    append(p, talvex::dfe::escreverCampo(*this, f::transporta::xNome, c.xNome));
    const QString dIE = QStringLiteral("Inscrição Estadual");
    if (c.IE.trimmed() == QLatin1String("ISENTO")) {
        append(p, talvex::dfe::escreverCampo(*this, f::transporta::IE, QStringLiteral("ISENTO")));
    } else {
        append(p, talvex::dfe::escreverCampo(*this, f::transporta::IE, onlyDigits(c.IE)));
        if (Opcoes().ValidarInscricoes && !c.IE.isEmpty() && !RUVeDFeUtil::ValidarIE(c.IE, c.UF))
            wAlerta(QStringLiteral("X07"), QStringLiteral("IE"), dIE, talvex::dfe::conteudoInvalido());
    }
    append(p, talvex::dfe::escreverCampo(*this, f::transporta::xEnder, c.xEnder));
    append(p, talvex::dfe::escreverCampo(*this, f::transporta::xMun, c.xMun));
    if (preenchido(c.UF)) {
        append(p, talvex::dfe::escreverCampo(*this, f::transporta::UF, c.UF));
        if (!RUVeDFeUtil::ValidarUF(c.UF))
            wAlerta(QStringLiteral("X10"), QStringLiteral("UF"), siglaUF, talvex::dfe::conteudoInvalido());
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
    append(p, talvex::dfe::escreverCampo(*this, f::retTransp::vServ, r.vServ.toDouble()));
    append(p, talvex::dfe::escreverCampo(*this, f::retTransp::vBCRet, r.vBCRet.toDouble()));
    append(p, talvex::dfe::escreverCampo(*this, f::retTransp::pICMSRet, r.pICMSRet.toDouble()));
    append(p, talvex::dfe::escreverCampo(*this, f::retTransp::vICMSRet, r.vICMSRet.toDouble()));
    append(p, talvex::dfe::escreverCampo(*this, f::retTransp::CFOP, onlyDigits(r.CFOP)));
    const QString dMun = QStringLiteral("Código do Município FG");
    append(p, talvex::dfe::escreverCampo(*this, f::retTransp::cMunFG, QString::number(r.cMunFG)));
    if (!RUVeDFeUtil::ValidarMunicipio(r.cMunFG))
        wAlerta(QStringLiteral("X17"), QStringLiteral("cMunFG"), dMun, talvex::dfe::conteudoInvalido());
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarveicTransp() {
    const TveicTransp& v = FNFe->Transp.veicTransp;
    if (v.placa.trimmed().isEmpty() && v.UF.trimmed().isEmpty() && v.RNTC.trimmed().isEmpty())
        return nullptr;
    Node no = CreateElement(QStringLiteral("veicTransp"));
    TRUVeXmlNode* p = no.get();
    append(p, talvex::dfe::escreverCampo(*this, f::veicTransp::placa, v.placa));
    append(p, talvex::dfe::escreverCampo(*this, f::veicTransp::UF, v.UF));
    if (!v.UF.isEmpty() && !RUVeDFeUtil::ValidarUF(v.UF))
        wAlerta(QStringLiteral("X20"), QStringLiteral("UF"), siglaUF, talvex::dfe::conteudoInvalido());
    append(p, talvex::dfe::escreverCampo(*this, f::veicTransp::RNTC, v.RNTC));
    return no;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarReboque() {
    Nodes r;
    const TReboqueCollection& l = FNFe->Transp.Reboque;
    for (int i = 0; i < l.Count(); ++i) {
        const TReboqueCollectionItem& item = *l[i];
        Node no = CreateElement(QStringLiteral("reboque"));
        TRUVeXmlNode* p = no.get();
        append(p, talvex::dfe::escreverCampo(*this, f::reboque::placa, item.placa));
        append(p, talvex::dfe::escreverCampo(*this, f::reboque::UF, item.UF));
        if (!item.UF.isEmpty() && !RUVeDFeUtil::ValidarUF(item.UF))
            wAlerta(QStringLiteral("X24"), QStringLiteral("UF"), siglaUF, talvex::dfe::conteudoInvalido());
        append(p, talvex::dfe::escreverCampo(*this, f::reboque::RNTC, item.RNTC));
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
        append(p, talvex::dfe::escreverCampo(*this, f::vol::qVol, v.qVol));
        append(p, talvex::dfe::escreverCampo(*this, f::vol::esp, v.esp));
        append(p, talvex::dfe::escreverCampo(*this, f::vol::marca, v.marca));
        append(p, talvex::dfe::escreverCampo(*this, f::vol::nVol, v.nVol));
        append(p, talvex::dfe::escreverCampo(*this, f::vol::pesoL, v.pesoL.toDouble()));
        append(p, talvex::dfe::escreverCampo(*this, f::vol::pesoB, v.pesoB.toDouble()));
        append(p, GerarLacres(v));
        r.push_back(std::move(no));
    }
    return r;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarLacres(const TVolCollectionItem& Vol) {
    Nodes r;
    for (int i = 0; i < Vol.Lacres.Count(); ++i) {
        Node no = CreateElement(QStringLiteral("lacres"));
        append(no.get(), talvex::dfe::escreverCampo(*this, f::lacres::nLacre, Vol.Lacres[i]->nLacre));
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
    t.modFrete = StrToModalidadeFrete(ok, texto(ANode, f::transp::modFrete));
    t.vagao = texto(ANode, f::transp::vagao);
    t.balsa = texto(ANode, f::transp::balsa);

    if (const TRUVeXmlNode* c = filho(ANode, "transporta")) {
        TTransporta& tr = t.Transporta;
        tr.CNPJCPF = ObterCNPJCPF(c);
        tr.xNome = texto(c, f::transporta::xNome);
        tr.IE = texto(c, f::transporta::IE);
        tr.xEnder = texto(c, f::transporta::xEnder);
        tr.xMun = texto(c, f::transporta::xMun);
        tr.UF = texto(c, "UF");
    }
    if (const TRUVeXmlNode* r = filho(ANode, "retTransp")) {
        TretTransp& rt = t.retTransp;
        rt.vServ = talvex::dfe::valor(r, f::retTransp::vServ);
        rt.vBCRet = talvex::dfe::valor(r, f::retTransp::vBCRet);
        rt.pICMSRet = talvex::dfe::valor(r, f::retTransp::pICMSRet);
        rt.vICMSRet = talvex::dfe::valor(r, f::retTransp::vICMSRet);
        rt.CFOP = texto(r, f::retTransp::CFOP);
        rt.cMunFG = inteiro(r, f::retTransp::cMunFG);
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
    v->qVol = inteiro(ANode, f::vol::qVol);
    v->esp = texto(ANode, f::vol::esp);
    v->marca = texto(ANode, f::vol::marca);
    v->nVol = texto(ANode, f::vol::nVol);
    v->pesoL = talvex::dfe::valor(ANode, f::vol::pesoL);
    v->pesoB = talvex::dfe::valor(ANode, f::vol::pesoB);
    v->Lacres.Clear();
    for (const TRUVeXmlNode* l : talvex::dfe::filhos(ANode, "lacres"))
        v->Lacres.New()->nLacre = texto(l, f::lacres::nLacre);
}
