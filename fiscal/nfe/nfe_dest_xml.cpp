// The dest, retirada, entrega and autXML groups: writing and reading.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_util.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_model_servicos.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"

using T = TRUVeTipoCampo;
using dfe_util::onlyDigits;

namespace {
const QString conteudoInvalido = QStringLiteral("Conteúdo inválido");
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

    Node no = CreateElement(QStringLiteral("dest"));
    TRUVeXmlNode* p = no.get();
    const int cPais = d.EnderDest.cPais;
    if (v300 && (!d.idEstrangeiro.isEmpty() || (cPais != 0 && cPais != 1058)))
        append(p, AddNode(T::tcStr, QStringLiteral("E03a"), QStringLiteral("idEstrangeiro"), 0, 20, 1,
                          d.idEstrangeiro, QStringLiteral("Documento de Identificação do Estrangeiro")));
    else
        append(p, AddNodeCNPJCPF(QStringLiteral("E02"), QStringLiteral("E03"), d.CNPJCPF, nfe55, true));
    append(p, AddNode(T::tcStr, QStringLiteral("E04"), QStringLiteral("xNome"), 2, 60, nfe55 ? 1 : 0, d.xNome,
                      QStringLiteral("Razão social ou Nome")));
    QString ufEndereco;
    if (nfe55 || !d.EnderDest.xLgr.isEmpty())
        append(p, GerarEnderDest(ufEndereco));
    if (versao >= 310)
        append(p, AddNode(T::tcStr, QStringLiteral("E16a"), QStringLiteral("indIEDest"), 1, 1, 1,
                          indIEDestToStr(d.indIEDest), QStringLiteral("Indicador da IE do Destinatário")));

    const QString dIE = QStringLiteral("Inscrição Estadual");
    const bool semIE = d.indIEDest == TindIEDest::inIsento || (d.IE.isEmpty() && v300);
    if (!semIE) {
        if (d.IE.isEmpty()) {
            append(p,
                   AddNode(T::tcStr, QStringLiteral("E17"), QStringLiteral("IE"), 0, 14, 1, QString(), dIE));
        } else if (d.IE == QLatin1String("ISENTO")) {
            append(p, AddNode(T::tcStr, QStringLiteral("E17"), QStringLiteral("IE"), 0, 14, 1, d.IE, dIE));
        } else if (!(FNFe->Ide.modelo == 65 && d.IE.trimmed().isEmpty())) {
            append(p, AddNode(T::tcStr, QStringLiteral("E17"), QStringLiteral("IE"), 0, 14, 1,
                              onlyDigits(d.IE), dIE));
            if (Opcoes().ValidarInscricoes && !nfe_servicos::validarIE(d.IE, ufEndereco))
                wAlerta(QStringLiteral("E17"), QStringLiteral("IE"), dIE, conteudoInvalido);
        }
    }
    const QString dSuf = QStringLiteral("Inscrição na SUFRAMA");
    append(p, AddNode(T::tcStr, QStringLiteral("E18"), QStringLiteral("ISUF"), 8, 9, 0, d.ISUF, dSuf));
    if (Opcoes().ValidarInscricoes && !d.ISUF.isEmpty() && !nfe_servicos::validarISUF(d.ISUF))
        wAlerta(QStringLiteral("E18"), QStringLiteral("ISUF"), dSuf, conteudoInvalido);
    append(p, AddNode(T::tcStr, QStringLiteral("E18a"), QStringLiteral("IM"), 1, 15, 0, d.IM,
                      QStringLiteral("Inscrição Municipal")));
    append(p, AddNode(T::tcStr, QStringLiteral("E19"), QStringLiteral("email"), 1, 60, 0, d.Email,
                      QStringLiteral("Endereço de E-mail")));
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarEnderDest(QString& UF) {
    const TEnderDest& a = FNFe->Dest.EnderDest;
    int cMun = a.cMun;
    QString xMun = a.xMun;
    UF = a.UF;
    AjustarMunicipioUF(cMun, xMun, UF, a.cPais);
    Node no = CreateElement(QStringLiteral("enderDest"));
    TRUVeXmlNode* p = no.get();
    append(p, AddNode(T::tcStr, QStringLiteral("E06"), QStringLiteral("xLgr"), 2, 60, 1, a.xLgr,
                      QStringLiteral("Logradouro")));
    append(p, AddNode(T::tcStr, QStringLiteral("E07"), QStringLiteral("nro"), 1, 60, 1, ajustarNro(a.nro),
                      QStringLiteral("Número do Logradouro")));
    append(p, AddNode(T::tcStr, QStringLiteral("E08"), QStringLiteral("xCpl"), 1, 60, 0, a.xCpl,
                      QStringLiteral("Complemento")));
    append(p, AddNode(T::tcStr, QStringLiteral("E09"), QStringLiteral("xBairro"), 1, 60, 1, a.xBairro,
                      QStringLiteral("Bairro")));
    const QString dMun = QStringLiteral("Código IBGE do município");
    append(p, AddNode(T::tcInt, QStringLiteral("E10"), QStringLiteral("cMun"), 1, 7, 1, cMun, dMun));
    if (!nfe_servicos::validarMunicipio(cMun))
        wAlerta(QStringLiteral("E10"), QStringLiteral("cMun"), dMun, conteudoInvalido);
    append(p, AddNode(T::tcStr, QStringLiteral("E11"), QStringLiteral("xMun"), 2, 60, 1, xMun,
                      QStringLiteral("Nome do município")));
    append(p, AddNode(T::tcStr, QStringLiteral("E12"), QStringLiteral("UF"), 2, 2, 1, UF,
                      QStringLiteral("Sigla da UF")));
    if (!nfe_servicos::validarUF(UF))
        wAlerta(QStringLiteral("E12"), QStringLiteral("UF"), QStringLiteral("Sigla da UF"), conteudoInvalido);
    // The frame pads a zero to the minimum size before it could count as absent, so zeros are left out here.
    if (a.CEP != 0)
        append(p, AddNode(T::tcInt, QStringLiteral("E13"), QStringLiteral("CEP"), 8, 8, 0, a.CEP,
                          QStringLiteral("CEP")));
    const QString dPais = QStringLiteral("Código do País");
    if (a.cPais != 0)
        append(p, AddNode(T::tcInt, QStringLiteral("E14"), QStringLiteral("cPais"), 2, 4, 0, a.cPais, dPais));
    if (a.cPais != 0 && nfe_servicos::validarCodigoPais(a.cPais) == -1)
        wAlerta(QStringLiteral("E14"), QStringLiteral("cPais"), dPais, conteudoInvalido);
    append(p, AddNode(T::tcStr, QStringLiteral("E15"), QStringLiteral("xPais"), 2, 60, 0, a.xPais,
                      QStringLiteral("Nome do País")));
    append(p, AddNode(T::tcStr, QStringLiteral("E16"), QStringLiteral("fone"), 6, 14, 0, onlyDigits(a.fone),
                      QStringLiteral("Telefone")));
    return no;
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
    const auto id = [&](const char* n) { return letra + QLatin1String(n); };
    int cMun = l.cMun;
    QString xMun = l.xMun, UF = l.UF;
    AjustarMunicipioUF(cMun, xMun, UF, l.cPais);
    // The pick-up place checks what it writes; the delivery place checks the model's own values.
    const int cMunChecado = retirada ? cMun : l.cMun;
    const QString ufChecada = retirada ? UF : l.UF;

    Node no = CreateElement(grupo);
    TRUVeXmlNode* p = no.get();
    const auto add = [&](T tipo, const char* i, const char* tag, int min, int max, int occ, const QVariant& v,
                         const char* d) {
        append(p, AddNode(tipo, id(i), QLatin1String(tag), min, max, occ, v, QString::fromUtf8(d)));
    };
    append(p, AddNodeCNPJCPF(id("02"), id("02a"), l.CNPJCPF, true, false));
    add(T::tcStr, "02b", "xNome", 2, 60, 0, l.xNome, "Razão social ou Nome");
    add(T::tcStr, "03", "xLgr", 2, 60, 1, l.xLgr, "Logradouro");
    add(T::tcStr, "04", "nro", 1, 60, 1, ajustarNro(l.nro), "Número do Logradouro");
    add(T::tcStr, "05", "xCpl", 1, 60, 0, l.xCpl, "Complemento");
    add(T::tcStr, "06", "xBairro", 2, 60, 1, l.xBairro, "Bairro");
    add(T::tcInt, "07", "cMun", 1, 7, 1, cMun, "Código IBGE do município");
    if (!nfe_servicos::validarMunicipio(cMunChecado))
        wAlerta(id("07"), QStringLiteral("cMun"), QStringLiteral("Código IBGE do município"),
                conteudoInvalido);
    add(T::tcStr, "08", "xMun", 2, 60, 1, xMun, "Nome do município");
    add(T::tcStr, "09", "UF", 2, 2, 1, UF, "Sigla da UF");
    if (!nfe_servicos::validarUF(ufChecada))
        wAlerta(id("09"), QStringLiteral("UF"), QStringLiteral("Sigla da UF"), conteudoInvalido);
    if (l.CEP != 0)
        add(T::tcInt, "10", "CEP", 8, 8, 0, l.CEP, "CEP");
    add(T::tcInt, "11", "cPais", 1, 4, 0, l.cPais, "Código do País");
    if (l.cPais != 0 && nfe_servicos::validarCodigoPais(l.cPais) == -1)
        wAlerta(id("11"), QStringLiteral("cPais"), QStringLiteral("Código do País"), conteudoInvalido);
    add(T::tcStr, "12", "xPais", 2, 60, 0, l.xPais, "Nome do País");
    add(T::tcStr, "13", "fone", 6, 14, 0, onlyDigits(l.fone), "Telefone");
    add(T::tcStr, "14", "email", 1, 60, 0, l.Email, "Endereço de E-mail");
    add(T::tcStr, "15", "IE", 2, 14, 0, onlyDigits(l.IE), "Inscrição Estadual");
    return no;
}

TNFeXmlWriter::Nodes TNFeXmlWriter::GerarAutXML() {
    Nodes r;
    const TautXMLCollection& l = FNFe->autXML;
    for (int i = 0; i < l.Count(); ++i) {
        Node no = CreateElement(QStringLiteral("autXML"));
        append(no.get(),
               AddNodeCNPJCPF(QStringLiteral("G51"), QStringLiteral("G52"), l[i]->CNPJCPF, true, true));
        r.push_back(std::move(no));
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
    d.CNPJCPF = ObterCNPJCPF(ANode);
    if (v300)
        d.idEstrangeiro = texto(ANode, "idEstrangeiro");
    d.xNome = texto(ANode, "xNome");
    d.IE = texto(ANode, "IE");
    d.ISUF = texto(ANode, "ISUF");
    if (v300) {
        bool ok = false;
        d.indIEDest = RUVeDFeConversao::StrToIndIEDest(ok, texto(ANode, "indIEDest"));
        d.IM = texto(ANode, "IM");
    }
    d.Email = texto(ANode, "email");
    LerEnderDest(filho(ANode, "enderDest"));
}

void TNFeXmlReader::LerEnderDest(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TEnderDest& a = FNFe->Dest.EnderDest;
    a.xLgr = texto(ANode, "xLgr");
    a.nro = texto(ANode, "nro");
    a.xCpl = texto(ANode, "xCpl");
    a.xBairro = texto(ANode, "xBairro");
    a.cMun = inteiro(ANode, "cMun");
    a.xMun = texto(ANode, "xMun");
    a.UF = texto(ANode, "UF");
    a.CEP = inteiro(ANode, "CEP");
    a.cPais = inteiro(ANode, "cPais");
    if (a.cPais == 0)
        a.cPais = 1058;
    a.xPais = texto(ANode, "xPais");
    if (a.xPais.isEmpty())
        a.xPais = QStringLiteral("BRASIL");
    a.fone = texto(ANode, "fone");
}

void TNFeXmlReader::lerLocal(const TRUVeXmlNode* ANode, TLocal& l) {
    l.CNPJCPF = ObterCNPJCPF(ANode);
    l.xNome = texto(ANode, "xNome");
    l.xLgr = texto(ANode, "xLgr");
    l.nro = texto(ANode, "nro");
    l.xCpl = texto(ANode, "xCpl");
    l.xBairro = texto(ANode, "xBairro");
    l.cMun = inteiro(ANode, "cMun");
    l.xMun = texto(ANode, "xMun");
    l.UF = texto(ANode, "UF");
    l.CEP = inteiro(ANode, "CEP");
    l.cPais = inteiro(ANode, "cPais");
    l.xPais = texto(ANode, "xPais");
    l.fone = texto(ANode, "fone");
    l.Email = texto(ANode, "email");
    l.IE = texto(ANode, "IE");
}

void TNFeXmlReader::LerRetirada(const TRUVeXmlNode* ANode) {
    if (ANode)
        lerLocal(ANode, FNFe->Retirada);
}

void TNFeXmlReader::LerEntrega(const TRUVeXmlNode* ANode) {
    if (ANode)
        lerLocal(ANode, FNFe->Entrega);
}
