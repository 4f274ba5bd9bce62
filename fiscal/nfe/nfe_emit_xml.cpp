// The emit and avulsa groups: writing and reading.

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/grupos_xml_membros.h"
#include "fiscal/dfe/modelo_grupos_xml.h"
#include "fiscal/nfe/campos_emit.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_model_servicos.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"
#include "platform/xml/xml_util.h"

using namespace RUVeNFeConversao;
using T = TRUVeTipoCampo;
using talvex::dfe::GrupoWriter;
using talvex::dfe::onlyDigits;
namespace c = talvex::nfe::campos;

QString TNFeXmlWriter::ajustarNro(const QString& nro) {
    const QString n = nro.trimmed();
    // With the option on, a house number of one or two digits is padded to three.
    if (Opcoes().AjustarTagNro && !n.isEmpty() && n.size() <= 2 && talvex::dfe::isAllDigits(n))
        return talvex::dfe::padLeft(n, 3);
    return n;
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarEmit() {
    namespace f = c::emitente;
    const TEmit& e = FNFe->Emit;
    GrupoWriter g(*this, QStringLiteral("emit"));
    g.anexar(AddNodeCNPJCPF(f::CNPJ, f::CPF, e.CNPJCPF, true, true));
    g.campo(f::xNome, e.xNome);
    g.campo(f::xFant, e.xFant);
    g.anexar(GerarEnderEmit());
    g.campo(f::IE, e.IE == QLatin1String("ISENTO") ? e.IE : onlyDigits(e.IE));
    if (Opcoes().ValidarInscricoes && FNFe->Ide.procEmi != TRUVeProcessoEmissao::peAvulsaFisco) {
        if (e.IE.isEmpty())
            g.alerta(f::IE, QStringLiteral("Nenhum valor informado"));
        else if (!RUVeDFeUtil::ValidarIE(e.IE, RUVeDFeConversao::CodigoParaUF(FNFe->Ide.cUF)))
            g.invalido(f::IE);
    }
    g.campo(f::IEST, e.IEST);
    g.campo(f::IM, e.IM);
    if (!e.IM.isEmpty())
        g.campo(f::CNAE, e.CNAE);
    if (FVersao >= 200)
        g.campo(f::CRT, CRTToStr(e.CRT));
    return g.fechar();
}

TNFeXmlWriter::Node TNFeXmlWriter::GerarEnderEmit() {
    namespace f = c::enderEmit;
    const TenderEmit& a = FNFe->Emit.EnderEmit;
    int cMun = a.cMun;
    QString xMun = a.xMun, UF = a.UF;
    // The issuer is always Brazilian.
    AjustarMunicipioUF(cMun, xMun, UF, 1058);
    GrupoWriter g(*this, QStringLiteral("enderEmit"));
    talvex::dfe::modelo::escreverLogradouro(g, {f::xLgr, f::nro, f::xCpl, f::xBairro, f::cMun, f::xMun}, a,
                                            ajustarNro(a.nro), cMun, xMun);
    g.uf(f::UF, UF);
    g.campo(f::CEP, a.CEP);
    g.campo(f::cPais, 1058);
    g.campo(f::xPais, a.xPais);
    g.campo(f::fone, onlyDigits(a.fone));
    return g.fechar();
}

namespace {
// The rows of the tax office's own issue around the phone and the state, which are written apart.
const talvex::dfe::MembroDoGrupo<TAvulsa> avulsaOrgao[] = {
    TALVEX_DFE_MEMBROS(TAvulsa, c::avulsa, CNPJ, xOrgao, matr, xAgente)};
const talvex::dfe::MembroDoGrupo<TAvulsa> avulsaDAR[] = {
    TALVEX_DFE_MEMBROS(TAvulsa, c::avulsa, nDAR, dEmi, vDAR, repEmi, dPag)};
const talvex::dfe::MembroDoGrupo<TAvulsa> avulsaLida[] = {TALVEX_DFE_MEMBROS(
    TAvulsa, c::avulsa, CNPJ, xOrgao, matr, xAgente, fone, UF, nDAR, dEmi, vDAR, repEmi, dPag)};
} // namespace

TNFeXmlWriter::Node TNFeXmlWriter::GerarAvulsa() {
    const TAvulsa& a = FNFe->Avulsa;
    if (a.CNPJ.trimmed().isEmpty())
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("avulsa"));
    talvex::dfe::escreverMembros(g, a, avulsaOrgao);
    g.campo(c::avulsa::fone, onlyDigits(a.fone));
    g.uf(c::avulsa::UF, a.UF);
    talvex::dfe::escreverMembros(g, a, avulsaDAR);
    return g.fechar();
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

using namespace talvex::dfe;

void TNFeXmlReader::LerEmit(const TRUVeXmlNode* ANode) {
    namespace f = c::emitente;
    if (!ANode)
        return;
    static const MembroDoGrupo<TEmit> textos[] = {
        TALVEX_DFE_MEMBROS(TEmit, f, xNome, xFant, IE, IEST, IM, CNAE)};
    TEmit& e = FNFe->Emit;
    e.CNPJCPF = cnpjCpf(ANode, f::CNPJ, f::CPF);
    lerMembros(ANode, e, textos, {&inteiro, &decimal, &valor});
    bool ok = false;
    e.CRT = StrToCRT(ok, texto(ANode, f::CRT));
    LerEnderEmit(filho(ANode, "enderEmit"));
}

void TNFeXmlReader::LerEnderEmit(const TRUVeXmlNode* ANode) {
    namespace f = c::enderEmit;
    if (!ANode)
        return;
    TenderEmit& a = FNFe->Emit.EnderEmit;
    talvex::dfe::modelo::lerLogradouro(ANode, {f::xLgr, f::nro, f::xCpl, f::xBairro, f::cMun, f::xMun}, a,
                                       &inteiro);
    a.UF = texto(ANode, f::UF);
    a.CEP = inteiro(ANode, f::CEP);
    a.cPais = inteiro(ANode, f::cPais);
    if (a.cPais == 0)
        a.cPais = 1058;
    a.xPais = texto(ANode, f::xPais);
    if (a.xPais.isEmpty())
        a.xPais = QStringLiteral("BRASIL");
    a.fone = texto(ANode, f::fone);
}

void TNFeXmlReader::LerAvulsa(const TRUVeXmlNode* ANode) {
    if (ANode)
        lerMembros(ANode, FNFe->Avulsa, avulsaLida, {&inteiro, &decimal, &valor});
}
