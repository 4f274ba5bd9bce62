// Giss's RPS: the foreign-trade group, the federal and total tributes, the IBS/CBS values of the issued
// note, the foreign taker's postal data and the ISO country codes, in the XML and in the INI form.

#include "fiscal/nfse/providers/abrasf2/nfse_provider_giss.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/nfse/campos_abrasf2_servico.h"
#include "fiscal/nfse/campos_abrasf2_tomador.h"
#include "fiscal/nfse/campos_abrasf_reforma.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_ini_campos.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_provider.h"
#include "platform/base/ini_file.h"

#include <algorithm>

using namespace RUVeNFSeXConversao;
using talvex::dfe::Campo;
using talvex::dfe::GrupoWriter;

namespace talvex::nfse {

namespace {

using T = TRUVeTipoCampo;
// ISO codes have up to three digits and go unpadded (76 for Brazil).
constexpr Campo kCodigoPaisServico{"#35", "CodigoPais", T::tcInt, 1, 4, 0, 1, "Código do País"};
constexpr Campo kCodigoPaisTomador{"#44", "CodigoPais", T::tcInt, 1, 4, 0, 1, "Código do País"};
constexpr Campo kCodigoPaisExterior{"#38", "CodigoPais", T::tcInt, 1, 4, 0, 1, "Código do País"};

// Takes ownership of the child. The writers here return null for an element or group that is left
// out, so null adds nothing and is no error.
void anexarGiss(TRUVeXmlNode& pai, std::unique_ptr<TRUVeXmlNode> filho) {
    if (filho)
        pai.AppendChild(std::move(filho));
}

// The INI keys of Giss's sections, in its order, from the form's one description of them.
const QStringList kIniComercioExterior = {"mdPrestacao", "vincPrest",   "tpMoeda",     "vServMoeda",
                                          "mecAFComexP", "mecAFComexT", "movTempBens", "nDI",
                                          "nRE",         "mdic"};
const QStringList kIniTribFederal = {"CST",     "vBCPisCofins",   "pAliqPis", "pAliqCofins", "vPis",
                                     "vCofins", "tpRetPisCofins", "vRetCP",   "vRetIRRF",    "vRetCSLL"};
const QStringList kIniTotTrib = {"indTotTrib",  "pTotTribSN",  "vTotTribFed", "vTotTribEst",
                                 "vTotTribMun", "pTotTribFed", "pTotTribEst", "pTotTribMun"};

// Walks the key list rather than the descriptions, so the keys are written in the order of the
// lists above. The descriptions only supply the text of each key, and a listed key that no
// description carries is skipped without notice, so a misspelt key would vanish from the INI.
void gravarIniGiss(TCustomIniFile& ini, const char* secao, const QStringList& chaves,
                   const ini::Campos<TNFSe>& campos, const TNFSe& n, ini::Contexto& ctx) {
    for (const QString& chave : chaves)
        for (const ini::CampoIni<TNFSe>& f : campos)
            if (f.chaveTexto() == chave)
                ini.WriteString(QString::fromLatin1(secao), chave, ini::escaparIni(f.escrever(n, ctx)));
}

} // namespace

// --- writer ------------------------------------------------------------------------------------------------

void TNFSeW_Giss204::DefinirConfiguracao() {
    // The family's settings come first because the lines below override some of them.
    TNFSeW_ABRASFv2::DefinirConfiguracao();
    NrOcorrCodigoPaisServico = 0;
    // A negative count makes CodigoPaisIso return before it looks at the country, so
    // GerarCodigoPaisTomador writes nothing. The 0 given to the service's country lets that
    // element be written when there is a code.
    NrOcorrCodigoPaisTomador = -1;
    NrOcorrcCredPres = -1;
    NrOcorrDiscriminacao_1 = NrOcorrCodigoMunic_1 = -1;
    NrOcorrDiscriminacao_2 = NrOcorrCodigoMunic_2 = 1;
    NrOcorrExigibilidadeISS = 1;
    GerarGrupoDest = GerarImovel = GerarTribRegular = GerargDif = false;
    TagTomador = QStringLiteral("TomadorServico");
}

bool TNFSeW_Giss204::GerarXml() {
    // Set on each call, before the family writes, so a version configured in between does not
    // reach the layout.
    VersaoNFSe = TVersaoNFSe::ve204;
    return TNFSeW_ABRASFv2::GerarXml();
}

// Read from the provider at the moment of writing: the preparation of the message has to set
// XmlRps.xmlns before the RPS is generated.
QString TNFSeW_Giss204::ObterNameSpaceInfDeclaracao() {
    return Provider().GetConfigMsgDados().XmlRps.xmlns;
}

TNFSeW_ABRASFv2::No TNFSeW_Giss204::GerarServico() {
    // The family fills the group first and the foreign trade is appended, so it comes after the
    // family's elements.
    No s = TNFSeW_ABRASFv2::GerarServico();
    // Only a service priced in a foreign currency is foreign trade.
    if (NFSe->Servico.comExt.vServMoeda > 0)
        anexarGiss(*s, GerarComExt());
    return s;
}

TNFSeW_ABRASFv2::No TNFSeW_Giss204::GerarComExt() {
    return reforma::GerarComExt(*this, NFSe->Servico.comExt);
}

TNFSeW_ABRASFv2::No TNFSeW_Giss204::GerarValores() {
    No v = TNFSeW_ABRASFv2::GerarValores();
    const TIBSCBSDPS& ibscbs = NFSe->IBSCBS;
    // Either situation is enough. A note with only an IBS/CBS situation still gets "trib", and
    // with it the total tributes, although it has no PIS/COFINS situation.
    if (NFSe->Servico.Valores.tribFed.CST != TCST::cstVazio ||
        ibscbs.valores.trib.gIBSCBS.CST != TCSTIBSCBS::cstNenhum)
        anexarGiss(*v, GerarTrib());
    // Tested apart from the condition above, so a note may carry "trib" without IBS/CBS or the
    // reverse. When both go, "trib" comes first.
    if (ibscbs.Informado())
        anexarGiss(*v, GerarIBSCBS(NFSe->IBSCBS));
    return v;
}

// "tribFed" always, holding the PIS/COFINS group when there is a situation; then the total tributes.
TNFSeW_ABRASFv2::No TNFSeW_Giss204::GerarTrib() {
    const TValores& v = NFSe->Servico.Valores;
    GrupoWriter trib(*this, QStringLiteral("trib"));
    GrupoWriter fed(*this, QStringLiteral("tribFed"));
    // A null PIS/COFINS group leaves "tribFed" without it. The federal group is closed and handed
    // to "trib" before the total tributes are added, which fixes their order.
    fed.anexar(reforma::GerarPisCofins(*this, v.tribFed));
    trib.anexar(fed.fechar());
    trib.anexar(reforma::GerarTotTrib(*this, v.totTrib));
    return trib.fechar();
}

// Two sources meet here: the family writes what the argument holds, and the values appended after
// it come from infNFSe.IBSCBS of the note, not from Valores.
std::unique_ptr<TRUVeXmlNode> TNFSeW_Giss204::GerarValoresIBSCBS(Tvalorestrib& Valores) {
    std::unique_ptr<TRUVeXmlNode> v = TNFSeW_ABRASFv2::GerarValoresIBSCBS(Valores);
    reforma::AnexarValoresNFSe(*this, *v, NFSe->infNFSe.IBSCBS);
    return v;
}

TNFSeW_ABRASFv2::No TNFSeW_Giss204::GerarEnderecoExteriorTomador() {
    const TEndereco& e = NFSe->Tomador.Endereco;
    // Without a street there is no foreign address to send, nor its postal data.
    if (e.Endereco.isEmpty())
        return nullptr;
    No g = TNFSeW_ABRASFv2::GerarEnderecoExteriorTomador();
    // The postal code alone decides for all three elements: without it the city and the state stay
    // out even when filled, and with it each is written with an occurrence of 1.
    if (!e.CEP.isEmpty()) {
        namespace x = campos::reforma::exterior;
        anexarGiss(*g, talvex::dfe::escreverCampo(*this, x::cEndPost, e.CEP, 1));
        anexarGiss(*g, talvex::dfe::escreverCampo(*this, x::xCidade, e.xMunicipio, 1));
        anexarGiss(*g, talvex::dfe::escreverCampo(*this, x::xEstProvReg, e.UF, 1));
    }
    return g;
}

// There are three outcomes. A negative count or a country of 0 gives null in silence, a country
// without an ISO code gives null with an alert, and the rest is written as the ISO number. Brazil,
// 1058 in the note, goes out as 76.
TNFSeW_ABRASFv2::No TNFSeW_Giss204::CodigoPaisIso(const Campo& c, int pais, int ocorrencias) {
    if (ocorrencias < 0 || pais == 0)
        return nullptr;
    const int iso = CodigoPaisToCodigoISO(pais);
    if (iso == 0) {
        wAlerta(
            QString::fromLatin1(c.id), c.tagTexto(), QString::fromUtf8(c.descricao),
            QStringLiteral("País %1 sem código ISO conhecido: o elemento não foi gerado; confira o código "
                           "do país")
                .arg(pais));
        return nullptr;
    }
    return talvex::dfe::escreverCampo(*this, c, iso, ocorrencias);
}

TNFSeW_ABRASFv2::No TNFSeW_Giss204::GerarCodigoPaisServico() {
    return CodigoPaisIso(kCodigoPaisServico, NFSe->Servico.CodigoPais, NrOcorrCodigoPaisServico);
}

TNFSeW_ABRASFv2::No TNFSeW_Giss204::GerarCodigoPaisTomador() {
    return CodigoPaisIso(kCodigoPaisTomador, NFSe->Tomador.Endereco.CodigoPais, NrOcorrCodigoPaisTomador);
}

TNFSeW_ABRASFv2::No TNFSeW_Giss204::GerarCodigoPaisExterior() {
    // Passes 0 itself instead of the configured count. NrOcorrCodigoPaisTomador is -1 here, and
    // using it would drop the country from the foreign address too.
    return CodigoPaisIso(kCodigoPaisExterior, NFSe->Tomador.Endereco.CodigoPais, 0);
}

void TNFSeW_Giss204::GerarIniValores(TCustomIniFile& AINIRec) {
    // Without a note nothing is written, not even the family's sections.
    if (!NFSe)
        return;
    ini::Contexto ctx{&Provider(), Provider().GetConfigGeral().QuebradeLinha};
    // The foreign-trade keys are written before the family's values, and the two tribute sections
    // after them.
    gravarIniGiss(AINIRec, "ComercioExterior", kIniComercioExterior, ini::camposComercioExterior(), *NFSe,
                  ctx);
    TNFSeW_ABRASFv2::GerarIniValores(AINIRec);
    gravarIniGiss(AINIRec, "tribFederal", kIniTribFederal, ini::campostribFederal(), *NFSe, ctx);
    gravarIniGiss(AINIRec, "totTrib", kIniTotTrib, ini::campostotTrib(), *NFSe, ctx);
}

// --- reader ------------------------------------------------------------------------------------------------

int TNFSeR_Giss204::LerCodigoPaisServico(No ANode) {
    // The reverse of CodigoPaisIso: 76 in the XML is read as 1058. The field description is the
    // one the writer uses, so both sides agree on the element name.
    return CodigoISOToCodigoPais(leitura_abrasf::inteiro(ANode, kCodigoPaisServico));
}

int TNFSeR_Giss204::LerCodigoPaisTomador(No ANode) {
    return CodigoISOToCodigoPais(leitura_abrasf::inteiro(ANode, kCodigoPaisTomador));
}

bool TNFSeR_Giss204::LerIni() {
    // The family has to read first: the loop below only fills in what it leaves, on the same note.
    if (!TNFSeR_ABRASFv2::LerIni())
        return false;
    // The input text is parsed again here because the loop has to know which sections and keys are
    // really present.
    ini::IniLido texto(TextoIniDeEntrada());
    ini::LeituraIni l{texto, {&Provider(), Provider().GetConfigGeral().QuebradeLinha}, {}};
    // Within a section that is there, a missing code is read as its neutral text.
    struct Padrao {
        const char* secao;
        const char* chave;
        const char* valor;
        const ini::Campos<TNFSe>& (*campos)();
    };
    // The third column is the text taken when the key is missing. An empty one, as for pTotTribSN,
    // means there is no default and the missing key is passed over.
    const Padrao padroes[] = {
        {"ComercioExterior", "mdPrestacao", "0", &ini::camposComercioExterior},
        {"ComercioExterior", "vincPrest", "0", &ini::camposComercioExterior},
        {"ComercioExterior", "vServMoeda", "0", &ini::camposComercioExterior},
        {"ComercioExterior", "mecAFComexP", "00", &ini::camposComercioExterior},
        {"ComercioExterior", "mecAFComexT", "00", &ini::camposComercioExterior},
        {"ComercioExterior", "movTempBens", "00", &ini::camposComercioExterior},
        {"totTrib", "indTotTrib", "0", &ini::campostotTrib},
        {"totTrib", "pTotTribSN", "", &ini::campostotTrib},
    };
    ini::Contexto& ctx = l.ctx;
    for (const Padrao& p : padroes) {
        const QString secao = QString::fromLatin1(p.secao);
        // A section that is absent gets no defaults, so the fields of a note without foreign trade
        // are not touched here.
        if (!l.existe(secao))
            continue;
        // The family reads the keys present; Giss adds the defaults and the keys it leaves.
        const bool presente = l.tem(secao, p.chave);
        const bool lidaPelaFamilia = presente && QLatin1String(p.chave) != QLatin1String("indTotTrib") &&
                                     QLatin1String(p.chave) != QLatin1String("pTotTribSN");
        // Skips what needs no work. With mecAFComexP missing from a section that exists, the loop
        // goes on with "00". With mecAFComexP present, the family has read it already. With
        // indTotTrib present, it is read here, since the family leaves it, and with pTotTribSN
        // missing there is nothing to read.
        if (lidaPelaFamilia || (!presente && !*p.valor))
            continue;
        const QString v = presente ? l.valor(secao, p.chave) : QString::fromLatin1(p.valor);
        // A blank value is given only to text fields. For other forms it is passed over without an
        // error and the field keeps what it had. A value the field refuses is noted and the loop
        // goes on.
        for (const ini::CampoIni<TNFSe>& f : p.campos())
            if (f.chaveTexto() == QLatin1String(p.chave) &&
                !(v.trimmed().isEmpty() && f.forma != ini::Forma::Texto) && !f.ler(*NFSe, v, ctx))
                l.erros << ini::erroDeValor(secao, f.chaveTexto(), v, f.forma);
    }
    // The refused values are reported together, one per line. The fields read before the exception
    // stay changed in the note.
    if (!l.erros.isEmpty())
        throw ERUVeNFSeException(l.erros.join(QLatin1Char('\n')));
    return true;
}

} // namespace talvex::nfse
