// The emit and avulsa groups: writing and reading.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_util.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_model_servicos.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"

using namespace RUVeNFeConversao;
using T = TRUVeTipoCampo;
using dfe_util::onlyDigits;

namespace {
const QString conteudoInvalido = QStringLiteral("Conteúdo inválido");
} // namespace

QString TNFeXmlWriter::ajustarNro(const QString& nro) {
    const QString n = nro.trimmed();
    // With the option on, a house number of one or two digits is padded to three.
    if (Opcoes().AjustarTagNro && !n.isEmpty() && n.size() <= 2 && dfe_util::isAllDigits(n))
        return dfe_util::padLeft(n, 3);
    return n;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarEmit() {
    const TEmit& e = FNFe->Emit;
    Node no = CreateElement(QStringLiteral("emit"));
    TRUVeXmlNode* p = no.get();
    append(p, AddNodeCNPJCPF(QStringLiteral("C02"), QStringLiteral("C02a"), e.CNPJCPF, true, true));
    append(p, AddNode(T::tcStr, QStringLiteral("C03"), QStringLiteral("xNome"), 2, 60, 1, e.xNome,
                      QStringLiteral("Razão social ou Nome")));
    append(p, AddNode(T::tcStr, QStringLiteral("C04"), QStringLiteral("xFant"), 1, 60, 0, e.xFant,
                      QStringLiteral("Nome fantasia")));
    append(p, GerarEnderEmit());
    const QString ie = e.IE == QLatin1String("ISENTO") ? e.IE : onlyDigits(e.IE);
    const QString dIE = QStringLiteral("Inscrição Estadual");
    append(p, AddNode(T::tcStr, QStringLiteral("C17"), QStringLiteral("IE"), 0, 14, 1, ie, dIE));
    if (Opcoes().ValidarInscricoes && FNFe->Ide.procEmi != TRUVeProcessoEmissao::peAvulsaFisco) {
        if (e.IE.isEmpty())
            wAlerta(QStringLiteral("C17"), QStringLiteral("IE"), dIE,
                    QStringLiteral("Nenhum valor informado"));
        else if (!nfe_servicos::validarIE(e.IE, RUVeDFeConversao::CodigoParaUF(FNFe->Ide.cUF)))
            wAlerta(QStringLiteral("C17"), QStringLiteral("IE"), dIE, conteudoInvalido);
    }
    append(p, AddNode(T::tcStr, QStringLiteral("C18"), QStringLiteral("IEST"), 2, 14, 0, e.IEST,
                      QStringLiteral("Inscrição Estadual do Substituto tributário")));
    append(p, AddNode(T::tcStr, QStringLiteral("C19"), QStringLiteral("IM"), 1, 15, 0, e.IM,
                      QStringLiteral("Inscrição Municipal")));
    if (!e.IM.isEmpty())
        append(p, AddNode(T::tcStr, QStringLiteral("C20"), QStringLiteral("CNAE"), 7, 7, 0, e.CNAE,
                          QStringLiteral("Classificação Nacional de Atividades Econômicas")));
    if (FVersao >= 200)
        append(p, AddNode(T::tcStr, QStringLiteral("C21"), QStringLiteral("CRT"), 1, 1, 1, CRTToStr(e.CRT),
                          QStringLiteral("Código de Regime Tributário")));
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarEnderEmit() {
    const TenderEmit& a = FNFe->Emit.EnderEmit;
    int cMun = a.cMun;
    QString xMun = a.xMun, UF = a.UF;
    // The issuer is always Brazilian.
    AjustarMunicipioUF(cMun, xMun, UF, 1058);
    Node no = CreateElement(QStringLiteral("enderEmit"));
    TRUVeXmlNode* p = no.get();
    append(p, AddNode(T::tcStr, QStringLiteral("C06"), QStringLiteral("xLgr"), 2, 60, 1, a.xLgr,
                      QStringLiteral("Logradouro")));
    append(p, AddNode(T::tcStr, QStringLiteral("C07"), QStringLiteral("nro"), 1, 60, 1, ajustarNro(a.nro),
                      QStringLiteral("Número do Logradouro")));
    append(p, AddNode(T::tcStr, QStringLiteral("C08"), QStringLiteral("xCpl"), 1, 60, 0, a.xCpl,
                      QStringLiteral("Complemento")));
    append(p, AddNode(T::tcStr, QStringLiteral("C09"), QStringLiteral("xBairro"), 2, 60, 1, a.xBairro,
                      QStringLiteral("Bairro")));
    const QString dMun = QStringLiteral("Código IBGE do município");
    append(p, AddNode(T::tcInt, QStringLiteral("C10"), QStringLiteral("cMun"), 1, 7, 1, cMun, dMun));
    if (!nfe_servicos::validarMunicipio(cMun))
        wAlerta(QStringLiteral("C10"), QStringLiteral("cMun"), dMun, conteudoInvalido);
    append(p, AddNode(T::tcStr, QStringLiteral("C11"), QStringLiteral("xMun"), 2, 60, 1, xMun,
                      QStringLiteral("Nome do município")));
    append(p, AddNode(T::tcStr, QStringLiteral("C12"), QStringLiteral("UF"), 2, 2, 1, UF,
                      QStringLiteral("Sigla da UF")));
    if (!nfe_servicos::validarUF(UF))
        wAlerta(QStringLiteral("C12"), QStringLiteral("UF"), QStringLiteral("Sigla da UF"), conteudoInvalido);
    append(p, AddNode(T::tcInt, QStringLiteral("C13"), QStringLiteral("CEP"), 8, 8, 1, a.CEP,
                      QStringLiteral("CEP")));
    append(p, AddNode(T::tcInt, QStringLiteral("C14"), QStringLiteral("cPais"), 4, 4, 0, 1058,
                      QStringLiteral("Código do País")));
    append(p, AddNode(T::tcStr, QStringLiteral("C15"), QStringLiteral("xPais"), 1, 60, 0, a.xPais,
                      QStringLiteral("Nome do País")));
    append(p, AddNode(T::tcStr, QStringLiteral("C16"), QStringLiteral("fone"), 6, 14, 0, onlyDigits(a.fone),
                      QStringLiteral("Telefone")));
    return no;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarAvulsa() {
    const TAvulsa& a = FNFe->Avulsa;
    if (a.CNPJ.trimmed().isEmpty())
        return nullptr;
    Node no = CreateElement(QStringLiteral("avulsa"));
    TRUVeXmlNode* p = no.get();
    const auto add = [&](T tipo, const char* id, const char* tag, int min, int max, int occ,
                         const QVariant& v, const char* d) {
        append(p,
               AddNode(tipo, QLatin1String(id), QLatin1String(tag), min, max, occ, v, QString::fromUtf8(d)));
    };
    add(T::tcStr, "D02", "CNPJ", 14, 14, 1, a.CNPJ, "CNPJ(MF)");
    add(T::tcStr, "D03", "xOrgao", 1, 60, 1, a.xOrgao, "Orgão emitente");
    add(T::tcStr, "D04", "matr", 1, 60, 1, a.matr, "Matrícula do agente");
    add(T::tcStr, "D05", "xAgente", 1, 60, 1, a.xAgente, "Nome do agente");
    add(T::tcStr, "D06", "fone", 6, 14, 0, onlyDigits(a.fone), "Telefone");
    add(T::tcStr, "D07", "UF", 2, 2, 1, a.UF, "Sigla da UF");
    if (!nfe_servicos::validarUF(a.UF))
        wAlerta(QStringLiteral("D07"), QStringLiteral("UF"), QStringLiteral("Sigla da UF"), conteudoInvalido);
    add(T::tcStr, "D08", "nDAR", 1, 60, 0, a.nDAR, "Número do Documento Arrecadação de Receita");
    add(T::tcDat, "D09", "dEmi", 10, 10, 0, a.dEmi, "Data de emissão");
    add(T::tcDe2, "D10", "vDAR", 1, 15, 0, a.vDAR.toDouble(),
        "Valor total constante no Documento de arrecadação de Receita");
    add(T::tcStr, "D11", "repEmi", 1, 60, 1, a.repEmi, "Repartição Fiscal emitente");
    add(T::tcDat, "D12", "dPag", 10, 10, 0, a.dPag, "Data de pagamento do Documento de Arrecadação");
    return no;
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

using namespace talvex::dfe;

void TNFeXmlReader::LerEmit(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TEmit& e = FNFe->Emit;
    e.CNPJCPF = ObterCNPJCPF(ANode);
    e.xNome = texto(ANode, "xNome");
    e.xFant = texto(ANode, "xFant");
    e.IE = texto(ANode, "IE");
    e.IEST = texto(ANode, "IEST");
    e.IM = texto(ANode, "IM");
    e.CNAE = texto(ANode, "CNAE");
    bool ok = false;
    e.CRT = StrToCRT(ok, texto(ANode, "CRT"));
    LerEnderEmit(filho(ANode, "enderEmit"));
}

void TNFeXmlReader::LerEnderEmit(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TenderEmit& a = FNFe->Emit.EnderEmit;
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

void TNFeXmlReader::LerAvulsa(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    TAvulsa& a = FNFe->Avulsa;
    a.CNPJ = texto(ANode, "CNPJ");
    a.xOrgao = texto(ANode, "xOrgao");
    a.matr = texto(ANode, "matr");
    a.xAgente = texto(ANode, "xAgente");
    a.fone = texto(ANode, "fone");
    a.UF = texto(ANode, "UF");
    a.nDAR = texto(ANode, "nDAR");
    a.dEmi = data(ANode, "dEmi");
    a.vDAR = talvex::dfe::valor(ANode, "vDAR");
    a.repEmi = texto(ANode, "repEmi");
    a.dPag = data(ANode, "dPag");
}
