// The transp group: writing and reading.

#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/nfe/campos_transp.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_model_servicos.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"
#include "platform/xml/xml_util.h"

using T = TRUVeTipoCampo;
namespace f = talvex::nfe::campos;
using talvex::dfe::onlyDigits;
using namespace RUVeNFeConversao;

namespace {
// Shared by the state warnings of the carrier, the vehicle and the trailers, so all three describe
// the field alike.
const QString siglaUF = QStringLiteral("Sigla da UF");
const QString placaVeiculo = QStringLiteral("Placa do Veículo");
const QString registroANTT = QStringLiteral("Registro Nacional de Transportador de Carga (ANTT)");
} // namespace

// Puts the children in a fixed sequence: mode, carrier, retained tax, vehicle, trailers, vagao,
// balsa, volumes. The three single groups may come back null, while trailers and volumes come back
// as lists with one node per entry.
TNFeXmlWriter::Node TNFeXmlWriter::GerarTransp() {
    const TTransp& t = FNFe->Transp;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("transp"));
    no.campo(f::transp::modFrete, ModalidadeFreteToStr(t.modFrete));
    no.anexar(GerarTransporta());
    no.anexar(GerarretTransp());
    no.anexar(GerarveicTransp());
    no.anexar(GerarReboque());
    no.campo(f::transp::vagao, t.vagao);
    no.campo(f::transp::balsa, t.balsa);
    no.anexar(GerarVol());
    return no.fechar();
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarTransporta() {
    const TTransporta& c = FNFe->Transp.Transporta;
    // Text made only of spaces counts as blank, so it cannot open the group by itself.
    const auto preenchido = [](const QString& s) { return !s.trimmed().isEmpty(); };
    if (!preenchido(c.CNPJCPF) && !preenchido(c.xNome) && !preenchido(c.IE) && !preenchido(c.xEnder) &&
        !preenchido(c.xMun) && !preenchido(c.UF))
        return nullptr;

    talvex::dfe::GrupoWriter no(*this, QStringLiteral("transporta"));
    // A carrier known only by name, for instance, gets neither a CNPJ nor a CPF element.
    if (preenchido(c.CNPJCPF))
        no.anexar(AddNodeCNPJCPF(f::transporta::CNPJ, f::transporta::CPF, c.CNPJCPF));
    no.campo(f::transporta::xNome, c.xNome);
    const QString dIE = QStringLiteral("Inscrição Estadual");
    // The exempt marker needs its own branch because onlyDigits would strip the word to nothing.
    // The comparison ignores surrounding spaces but not case. Any other value loses its
    // punctuation: "123.456-7" is written as "1234567".
    if (c.IE.trimmed() == QLatin1String("ISENTO")) {
        no.campo(f::transporta::IE, QStringLiteral("ISENTO"));
    } else {
        no.campo(f::transporta::IE, onlyDigits(c.IE));
        // The state goes along because the check-digit rules of a registration differ from state
        // to state. The check runs only when the option is on, and a bad number has already been
        // written by then: the result is a warning, not an omission.
        if (Opcoes().ValidarInscricoes && !c.IE.isEmpty() && !RUVeDFeUtil::ValidarIE(c.IE, c.UF))
            wAlerta(QStringLiteral("X07"), QStringLiteral("IE"), dIE, talvex::dfe::conteudoInvalido());
    }
    no.campo(f::transporta::xEnder, c.xEnder);
    no.campo(f::transporta::xMun, c.xMun);
    // The state is checked only when filled; an invalid one is still written and adds warning X10.
    if (preenchido(c.UF)) {
        no.campo(f::transporta::UF, c.UF);
        if (!RUVeDFeUtil::ValidarUF(c.UF))
            wAlerta(QStringLiteral("X10"), QStringLiteral("UF"), siglaUF, talvex::dfe::conteudoInvalido());
    }
    return no.fechar();
}

// Any positive amount, a CFOP or a municipality code is enough to write the group, and then all
// six fields are passed on, including those left at zero.
TNFeXmlWriter::Node TNFeXmlWriter::GerarretTransp() {
    const TretTransp& r = FNFe->Transp.retTransp;
    const Currency zero;
    if (!(r.vServ > zero || r.vBCRet > zero || r.pICMSRet > zero || r.vICMSRet > zero ||
          !r.CFOP.trimmed().isEmpty() || r.cMunFG > 0))
        return nullptr;

    talvex::dfe::GrupoWriter no(*this, QStringLiteral("retTransp"));
    no.campo(f::retTransp::vServ, r.vServ.toDouble());
    no.campo(f::retTransp::vBCRet, r.vBCRet.toDouble());
    no.campo(f::retTransp::pICMSRet, r.pICMSRet.toDouble());
    no.campo(f::retTransp::vICMSRet, r.vICMSRet.toDouble());
    no.campo(f::retTransp::CFOP, onlyDigits(r.CFOP));
    const QString dMun = QStringLiteral("Código do Município FG");
    no.campo(f::retTransp::cMunFG, QString::number(r.cMunFG));
    // Runs whenever the group is written, so a code left at 0 is also checked if another field
    // opened the group.
    if (!RUVeDFeUtil::ValidarMunicipio(r.cMunFG))
        wAlerta(QStringLiteral("X17"), QStringLiteral("cMunFG"), dMun, talvex::dfe::conteudoInvalido());
    return no.fechar();
}

// Any one of the three fields opens the group, so a vehicle with only an RNTC is still written.
TNFeXmlWriter::Node TNFeXmlWriter::GerarveicTransp() {
    const TveicTransp& v = FNFe->Transp.veicTransp;
    if (v.placa.trimmed().isEmpty() && v.UF.trimmed().isEmpty() && v.RNTC.trimmed().isEmpty())
        return nullptr;
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("veicTransp"));
    no.campo(f::veicTransp::placa, v.placa);
    no.campo(f::veicTransp::UF, v.UF);
    if (!v.UF.isEmpty() && !RUVeDFeUtil::ValidarUF(v.UF))
        wAlerta(QStringLiteral("X20"), QStringLiteral("UF"), siglaUF, talvex::dfe::conteudoInvalido());
    no.campo(f::veicTransp::RNTC, v.RNTC);
    return no.fechar();
}

// Returns one node per trailer in list order, and an empty result for an empty list. Each invalid
// state adds its own X24 warning without dropping the trailer.
TNFeXmlWriter::Nodes TNFeXmlWriter::GerarReboque() {
    Nodes r;
    const TReboqueCollection& l = FNFe->Transp.Reboque;
    for (int i = 0; i < l.Count(); ++i) {
        const TReboqueCollectionItem& item = *l[i];
        talvex::dfe::GrupoWriter no(*this, QStringLiteral("reboque"));
        no.campo(f::reboque::placa, item.placa);
        no.campo(f::reboque::UF, item.UF);
        if (!item.UF.isEmpty() && !RUVeDFeUtil::ValidarUF(item.UF))
            wAlerta(QStringLiteral("X24"), QStringLiteral("UF"), siglaUF, talvex::dfe::conteudoInvalido());
        no.campo(f::reboque::RNTC, item.RNTC);
        r.push_back(no.fechar());
    }
    // Checked once after the loop, and nothing is cut: six trailers give six nodes and a single
    // X22 warning.
    if (l.Count() > 5)
        wAlerta(QStringLiteral("X22"), QStringLiteral("reboque"), QStringLiteral("Reboque"),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 5"));
    return r;
}

// Each volume becomes its own vol node, with its seals nested as the last children. No volumes
// means an empty result, so transp gets no vol element.
TNFeXmlWriter::Nodes TNFeXmlWriter::GerarVol() {
    Nodes r;
    const TVolCollection& l = FNFe->Transp.Vol;
    for (int i = 0; i < l.Count(); ++i) {
        const TVolCollectionItem& v = *l[i];
        talvex::dfe::GrupoWriter no(*this, QStringLiteral("vol"));
        // A count of zero is still written: the element is mandatory within the volume.
        no.campo(f::vol::qVol, v.qVol, 1);
        no.campo(f::vol::esp, v.esp);
        no.campo(f::vol::marca, v.marca);
        no.campo(f::vol::nVol, v.nVol);
        no.campo(f::vol::pesoL, v.pesoL.toDouble());
        no.campo(f::vol::pesoB, v.pesoB.toDouble());
        no.anexar(GerarLacres(v));
        r.push_back(no.fechar());
    }
    return r;
}

// Takes the volume as a parameter because seals belong to one volume; GerarVol attaches the
// returned nodes to that volume's element.
TNFeXmlWriter::Nodes TNFeXmlWriter::GerarLacres(const TVolCollectionItem& Vol) {
    Nodes r;
    for (int i = 0; i < Vol.Lacres.Count(); ++i) {
        talvex::dfe::GrupoWriter no(*this, QStringLiteral("lacres"));
        no.campo(f::lacres::nLacre, Vol.Lacres[i]->nLacre);
        r.push_back(no.fechar());
    }
    return r;
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

using namespace talvex::dfe;

// A null node changes nothing. Otherwise the mode, vagao and balsa are overwritten, an absent
// single group keeps what the model held, and both lists are rebuilt from the XML.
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
        // Counterpart of AddNodeCNPJCPF: both elements are offered, and the number found ends up
        // in the one field.
        tr.CNPJCPF = cnpjCpf(c, f::transporta::CNPJ, f::transporta::CPF);
        tr.xNome = texto(c, f::transporta::xNome);
        tr.IE = texto(c, f::transporta::IE);
        tr.xEnder = texto(c, f::transporta::xEnder);
        tr.xMun = texto(c, f::transporta::xMun);
        tr.UF = texto(c, f::transporta::UF);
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
        t.veicTransp.placa = texto(v, f::veicTransp::placa);
        t.veicTransp.UF = texto(v, f::veicTransp::UF);
        t.veicTransp.RNTC = texto(v, f::veicTransp::RNTC);
    }
    // Emptied first, so reading into a model that is already filled does not add the trailers a
    // second time.
    t.Reboque.Clear();
    for (const TRUVeXmlNode* r : talvex::dfe::filhos(ANode, "reboque")) {
        // New adds the entry to the list and returns it for filling in place; the list owns it, so
        // it must not be deleted here.
        TReboqueCollectionItem* item = t.Reboque.New();
        item->placa = texto(r, f::reboque::placa);
        item->UF = texto(r, f::reboque::UF);
        item->RNTC = texto(r, f::reboque::RNTC);
    }
    // The clearing belongs here and not in LerVol, which appends one volume per call and would
    // otherwise leave only the last.
    t.Vol.Clear();
    for (const TRUVeXmlNode* v : talvex::dfe::filhos(ANode, "vol"))
        LerVol(v);
}

// Appends one volume to the model and fills it from its node, which must not be null. The caller
// has to clear the list beforehand.
void TNFeXmlReader::LerVol(const TRUVeXmlNode* ANode) {
    TVolCollectionItem* v = FNFe->Transp.Vol.New();
    // Read as 64 bits because a count of up to 15 digits does not fit an int, which ends at
    // 2147483647.
    v->qVol = inteiro64(ANode, f::vol::qVol);
    v->esp = texto(ANode, f::vol::esp);
    v->marca = texto(ANode, f::vol::marca);
    v->nVol = texto(ANode, f::vol::nVol);
    v->pesoL = talvex::dfe::valor(ANode, f::vol::pesoL);
    v->pesoB = talvex::dfe::valor(ANode, f::vol::pesoB);
    v->Lacres.Clear();
    for (const TRUVeXmlNode* l : talvex::dfe::filhos(ANode, "lacres"))
        v->Lacres.New()->nLacre = texto(l, f::lacres::nLacre);
}
