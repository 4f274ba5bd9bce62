// The dest, retirada, entrega and autXML groups: writing and reading.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/modelo_grupos_xml.h"
#include "fiscal/nfe/campos_dest.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_model_servicos.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"
#include "platform/xml/xml_util.h"

using T = TRUVeTipoCampo;
namespace f = talvex::nfe::campos;
using talvex::dfe::onlyDigits;

namespace {
const QString homologacao = QStringLiteral("NF-E EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
} // namespace

TNFeXmlWriter::Node TNFeXmlWriter::GerarDest() {
    TDest& d = FNFe->Dest;
    const int versao = FVersao;
    const bool v300 = versao >= 300;
    const bool nfe55 = FNFe->Ide.modelo == 55;
    if (FNFe->Ide.tpAmb == TRUVeTipoAmbiente::taHomologacao)
        d.xNome = homologacao;
    if (versao < 310)
        d.indIEDest = TindIEDest::inContribuinte;

    talvex::dfe::GrupoWriter no(*this, QStringLiteral("dest"));
    const int cPais = d.EnderDest.cPais;
    if (v300 && (!d.idEstrangeiro.isEmpty() || (cPais != 0 && cPais != 1058)))
        no.campo(f::dest::idEstrangeiro, d.idEstrangeiro);
    else
        no.anexar(AddNodeCNPJCPF(f::dest::CNPJ, f::dest::CPF, d.CNPJCPF, nfe55, true));
    no.campo(f::dest::xNome, d.xNome, nfe55 ? 1 : 0);
    QString ufEndereco;
    if (nfe55 || !d.EnderDest.xLgr.isEmpty())
        no.anexar(GerarEnderDest(ufEndereco));
    if (versao >= 310)
        no.campo(f::dest::indIEDest, indIEDestToStr(d.indIEDest));

    const QString dIE = QStringLiteral("Inscrição Estadual");
    const bool semIE = d.indIEDest == TindIEDest::inIsento || (d.IE.isEmpty() && v300);
    if (!semIE) {
        if (d.IE.isEmpty()) {
            no.campo(f::dest::IE, QString(), 1);
        } else if (d.IE == QLatin1String("ISENTO")) {
            no.campo(f::dest::IE, d.IE, 1);
        } else if (!(FNFe->Ide.modelo == 65 && d.IE.trimmed().isEmpty())) {
            no.campo(f::dest::IE, onlyDigits(d.IE), 1);
            if (Opcoes().ValidarInscricoes && !RUVeDFeUtil::ValidarIE(d.IE, ufEndereco))
                wAlerta(QStringLiteral("E17"), QStringLiteral("IE"), dIE, talvex::dfe::conteudoInvalido());
        }
    }
    const QString dSuf = QStringLiteral("Inscrição na SUFRAMA");
    no.campo(f::dest::ISUF, d.ISUF);
    if (Opcoes().ValidarInscricoes && !d.ISUF.isEmpty() && !RUVeDFeUtil::ValidarISUF(d.ISUF))
        wAlerta(QStringLiteral("E18"), QStringLiteral("ISUF"), dSuf, talvex::dfe::conteudoInvalido());
    no.campo(f::dest::IM, d.IM);
    no.campo(f::dest::email, d.Email);
    return no.fechar();
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarEnderDest(QString& UF) {
    const TEnderDest& a = FNFe->Dest.EnderDest;
    int cMun = a.cMun;
    QString xMun = a.xMun;
    UF = a.UF;
    AjustarMunicipioUF(cMun, xMun, UF, a.cPais);
    talvex::dfe::GrupoWriter no(*this, QStringLiteral("enderDest"));
    no.campo(f::enderDest::xLgr, a.xLgr);
    no.campo(f::enderDest::nro, ajustarNro(a.nro));
    no.campo(f::enderDest::xCpl, a.xCpl);
    no.campo(f::enderDest::xBairro, a.xBairro);
    const QString dMun = QStringLiteral("Código IBGE do município");
    no.campo(f::enderDest::cMun, cMun);
    if (!RUVeDFeUtil::ValidarMunicipio(cMun))
        wAlerta(QStringLiteral("E10"), QStringLiteral("cMun"), dMun, talvex::dfe::conteudoInvalido());
    no.campo(f::enderDest::xMun, xMun);
    no.campo(f::enderDest::UF, UF);
    if (!RUVeDFeUtil::ValidarUF(UF))
        wAlerta(QStringLiteral("E12"), QStringLiteral("UF"), QStringLiteral("Sigla da UF"),
                talvex::dfe::conteudoInvalido());
    // The frame pads a zero to the minimum size before it could count as absent, so zeros are left out here.
    if (a.CEP != 0)
        no.campo(f::enderDest::CEP, a.CEP);
    const QString dPais = QStringLiteral("Código do País");
    if (a.cPais != 0)
        no.campo(f::enderDest::cPais, a.cPais);
    if (a.cPais != 0 && RUVeDFeUtil::ValidarCodigoPais(a.cPais) == -1)
        wAlerta(QStringLiteral("E14"), QStringLiteral("cPais"), dPais, talvex::dfe::conteudoInvalido());
    no.campo(f::enderDest::xPais, a.xPais);
    no.campo(f::enderDest::fone, onlyDigits(a.fone));
    return no.fechar();
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarRetirada() {
    if (FNFe->Retirada.xLgr.trimmed().isEmpty())
        return nullptr;
    return gerarLocal(FNFe->Retirada, QStringLiteral("retirada"), QLatin1Char('F'));
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarEntrega() {
    if (FNFe->Entrega.xLgr.trimmed().isEmpty())
        return nullptr;
    return gerarLocal(FNFe->Entrega, QStringLiteral("entrega"), QLatin1Char('G'));
}

TNFeXmlWriter::Node TNFeXmlWriter::gerarLocal(const TLocal& l, const QString& grupo, QChar letra) {
    const bool retirada = letra == QLatin1Char('F');
    int cMun = l.cMun;
    QString xMun = l.xMun, UF = l.UF;
    AjustarMunicipioUF(cMun, xMun, UF, l.cPais);
    // The pick-up place checks what it writes; the delivery place checks the model's own values.
    const int cMunChecado = retirada ? cMun : l.cMun;
    const QString ufChecada = retirada ? UF : l.UF;

    talvex::dfe::GrupoWriter no(*this, grupo);
    const QString letraId(letra);
    const auto add = [&](const talvex::dfe::Campo& c, const QVariant& v) { no.campo(letraId, c, v); };
    no.anexar(AddNodeCNPJCPF(f::local::CNPJ, f::local::CPF, l.CNPJCPF, true, false, letraId));
    add(f::local::xNome, l.xNome);
    add(f::local::xLgr, l.xLgr);
    add(f::local::nro, ajustarNro(l.nro));
    add(f::local::xCpl, l.xCpl);
    add(f::local::xBairro, l.xBairro);
    add(f::local::cMun, cMun);
    if (!RUVeDFeUtil::ValidarMunicipio(cMunChecado))
        talvex::dfe::alertaCampo(*this, letraId, f::local::cMun, talvex::dfe::conteudoInvalido());
    add(f::local::xMun, xMun);
    add(f::local::UF, UF);
    if (!RUVeDFeUtil::ValidarUF(ufChecada))
        talvex::dfe::alertaCampo(*this, letraId, f::local::UF, talvex::dfe::conteudoInvalido());
    if (l.CEP != 0)
        add(f::local::CEP, l.CEP);
    add(f::local::cPais, l.cPais);
    if (l.cPais != 0 && RUVeDFeUtil::ValidarCodigoPais(l.cPais) == -1)
        talvex::dfe::alertaCampo(*this, letraId, f::local::cPais, talvex::dfe::conteudoInvalido());
    add(f::local::xPais, l.xPais);
    add(f::local::fone, onlyDigits(l.fone));
    add(f::local::email, l.Email);
    add(f::local::IE, onlyDigits(l.IE));
    return no.fechar();
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarAutXML() {
    Nodes r;
    const TautXMLCollection& l = FNFe->autXML;
    for (int i = 0; i < l.Count(); ++i) {
        talvex::dfe::GrupoWriter no(*this, QStringLiteral("autXML"));
        no.anexar(AddNodeCNPJCPF(f::autXML::CNPJ, f::autXML::CPF, l[i]->CNPJCPF, true, true));
        r.push_back(no.fechar());
    }
    if (l.Count() > 10)
        wAlerta(QStringLiteral("G50"), QStringLiteral("autXML"), QString(),
                QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo 10"));
    return r;
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

using namespace talvex::dfe;

void TNFeXmlReader::LerDest(const TRUVeXmlNode* ANode) {
    TDest& d = FNFe->Dest;
    if (!ANode) {
        d.indIEDest = TindIEDest::inNaoContribuinte;
        return;
    }
    const bool v300 = FVersao >= 300;
    d.CNPJCPF = cnpjCpf(ANode, f::dest::CNPJ, f::dest::CPF);
    if (v300)
        d.idEstrangeiro = texto(ANode, f::dest::idEstrangeiro);
    d.xNome = texto(ANode, f::dest::xNome);
    d.IE = texto(ANode, f::dest::IE);
    d.ISUF = texto(ANode, f::dest::ISUF);
    if (v300) {
        bool ok = false;
        d.indIEDest = RUVeDFeConversao::StrToIndIEDest(ok, texto(ANode, f::dest::indIEDest));
        d.IM = texto(ANode, f::dest::IM);
    }
    d.Email = texto(ANode, f::dest::email);
    LerEnderDest(filho(ANode, "enderDest"));
}

void TNFeXmlReader::LerEnderDest(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TEnderDest& a = FNFe->Dest.EnderDest;
    talvex::dfe::modelo::lerLogradouro(ANode,
                                       {f::enderDest::xLgr, f::enderDest::nro, f::enderDest::xCpl,
                                        f::enderDest::xBairro, f::enderDest::cMun, f::enderDest::xMun},
                                       a, &inteiro);
    a.UF = texto(ANode, f::enderDest::UF);
    a.CEP = inteiro(ANode, f::enderDest::CEP);
    a.cPais = inteiro(ANode, f::enderDest::cPais);
    if (a.cPais == 0)
        a.cPais = 1058;
    a.xPais = texto(ANode, f::enderDest::xPais);
    if (a.xPais.isEmpty())
        a.xPais = QStringLiteral("BRASIL");
    a.fone = texto(ANode, f::enderDest::fone);
}

void TNFeXmlReader::lerLocal(const TRUVeXmlNode* ANode, TLocal& l) {
    l.CNPJCPF = cnpjCpf(ANode, f::local::CNPJ, f::local::CPF);
    l.xNome = texto(ANode, f::local::xNome);
    talvex::dfe::modelo::lerLogradouro(
        ANode,
        {f::local::xLgr, f::local::nro, f::local::xCpl, f::local::xBairro, f::local::cMun, f::local::xMun}, l,
        &inteiro);
    l.UF = texto(ANode, f::local::UF);
    l.CEP = inteiro(ANode, f::local::CEP);
    l.cPais = inteiro(ANode, f::local::cPais);
    l.xPais = texto(ANode, f::local::xPais);
    l.fone = texto(ANode, f::local::fone);
    l.Email = texto(ANode, f::local::email);
    l.IE = texto(ANode, f::local::IE);
}

void TNFeXmlReader::LerRetirada(const TRUVeXmlNode* ANode) {
    if (ANode)
        lerLocal(ANode, FNFe->Retirada);
}

void TNFeXmlReader::LerEntrega(const TRUVeXmlNode* ANode) {
    if (ANode)
        lerLocal(ANode, FNFe->Entrega);
}
