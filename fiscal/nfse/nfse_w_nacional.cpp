/*
 * Turns one note into the DPS document of the national layout and builds the numeric identifiers
 * of the DPS and the NFS-e. GerarXml drives the work: it applies the settings, empties the alerts
 * and the document, fixes the identifier in the note and then has GerarInfDPS assemble the groups
 * from their own methods, some of which return null when the note has nothing for them. GerarDPS
 * yields the same element as a loose node and relies on FpVersao having been set before. Data the
 * layout cannot hold goes through recusar, which throws or only alerts depending on where the note
 * came from. A DPS that was read from outside can finally be reconciled with its original text,
 * signature included.
 */
#include "fiscal/nfse/nfse_w_nacional.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/fidelidade_xml.h"
#include "fiscal/nfse/campos_nacional.h"
#include "fiscal/nfse/nfse_class.h"
#include "fiscal/nfse/nfse_codigos_nacional.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_paises.h"
#include "fiscal/nfse/nfse_provider.h"
#include "fiscal/nfse/nfse_provider_config.h"
#include "platform/xml/liberar_xml.h"

#include <QRegularExpression>
#include <libxml/tree.h>
#include <memory>

using namespace RUVeNFSeXConversao;
using talvex::dfe::GrupoWriter;

namespace talvex::nfse {

namespace nac = campos::nacional;
namespace ib = campos; // the address forms

namespace {

// x trimmed, left-padded with "0" to n characters, or cut to its first n.
QString pad(const QString& x, int n) {
    // Empty text gives n zeros, so an identifier keeps its length when a field is blank. With n =
    // 5, "12" becomes "00012" and "1234567" becomes "12345".
    const QString t = x.trimmed();
    return t.size() >= n ? t.left(n) : t.rightJustified(n, QLatin1Char('0'));
}

QString digitos(const QString& x) {
    QString r;
    for (QChar c : x)
        if (c.isDigit())
            r += c;
    return r;
}

// Caller-set occurrence that leaves the field out.
constexpr int kNunca = -1;

// The name the provider gives a note read without a taker.
const QString& nomeDoTomadorAusente() {
    // GerarToma compares the taker's name with this exact text, so changing it here alone would
    // make an absent taker appear in the rewritten DPS.
    static const QString n = QStringLiteral("Tomador Não Identificado");
    return n;
}

QString semCidadeNemPais() {
    return QStringLiteral(
        "o endereço não tem o código do município (IBGE) nem o país; informe o município de "
        "um endereço no Brasil ou o país de um endereço no exterior.");
}

// The clock time is printed without conversion, to the second, so the offset must be the one that
// belongs to d.
QString textoDoInstante(const QDateTime& d, const QString& offset) {
    return d.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + offset;
}

} // namespace

// A caller must be ready for this to return: for a note whose DPS came from outside the reason
// becomes an alert and writing goes on with the value as it is. For other notes it throws and no
// DPS results.
void TNFSeW_PadraoNacional::recusar(const QString& grupo, const QString& motivo) {
    if (NFSe->dpsDeFora) {
        ListaDeAlertas().append(QStringLiteral("grupo %1: %2").arg(grupo, motivo));
        return;
    }
    throw ERUVeNFSeException(QStringLiteral("DPS não gerada: grupo %1: %2").arg(grupo, motivo));
}

TNFSeW_PadraoNacional::TNFSeW_PadraoNacional(IRUVeNFSeXProvider& AOwner) : TNFSeWClass(AOwner) {}

bool TNFSeW_PadraoNacional::versao100() const {
    return VersaoNFSe == TVersaoNFSe::ve100;
}

// Fixed widths make 42 characters: city 7, document type 1, document 14, series 5, number 15.
// Eleven digits count as a CPF (type 1) and get three zeros in front; other lengths are type 2.
// Series "1" and number "42" end the text as 00001 and 000000000000042.
QString TNFSeW_PadraoNacional::MontarIdDPS(const QString& cidade, const QString& documento,
                                           const QString& serie, const QString& numero) {
    QString d = digitos(documento);
    const QChar tipo = d.size() == 11 ? QLatin1Char('1') : QLatin1Char('2');
    d = d.size() >= 14 ? d.left(14) : d.rightJustified(14, QLatin1Char('0'));
    return pad(cidade, 7) + tipo + d + pad(serie, 5) + pad(numero, 15);
}

// Weights run 2 to 9 from the right and start over at 2. For "123" the sum is 3*2 + 2*3 + 1*4 =
// 16, the remainder 5 and the digit 6. Remainders 0 and 1 give 0, since 11 and 10 do not fit in
// one digit. The text must hold digits only, because digitValue gives -1 for other characters.
int TNFSeW_PadraoNacional::DigitoModulo11(const QString& numeros) {
    int soma = 0, peso = 2;
    for (qsizetype i = numeros.size() - 1; i >= 0; --i) {
        soma += numeros.at(i).digitValue() * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// The document is typed and padded as in MontarIdDPS. The environment is inserted without padding,
// so it must be exactly one character for the widths to hold.
QString TNFSeW_PadraoNacional::MontarIdNFSe(const QString& cidade, const QString& ambiente,
                                            const QString& documento, const QString& numero,
                                            const QDateTime& emissao, const QString& sequencia) {
    QString d = digitos(documento);
    const QChar tipo = d.size() == 11 ? QLatin1Char('1') : QLatin1Char('2');
    d = d.size() >= 14 ? d.left(14) : d.rightJustified(14, QLatin1Char('0'));
    bool ok = false;
    // Going through a number drops leading zeros before the padding to nine; an empty or
    // non-numeric sequence counts as 1.
    qint64 seq = sequencia.trimmed().toLongLong(&ok);
    if (!ok)
        seq = 1;
    // The widths are 7 + 1 + 1 + 14 + 13 + 4 + 9 = 49, with the emission's year and month as four
    // digits (March 2025 gives 2503). The check digit covers all of them and makes 50, so it has
    // to be computed last.
    const QString k = pad(cidade, 7) + ambiente + tipo + d + pad(numero, 13) +
                      emissao.date().toString(QStringLiteral("yyMM")) + pad(QString::number(seq), 9);
    return k + QString::number(DigitoModulo11(k));
}

// An issuer document set on the writer wins over the one in the note's provider.
QString TNFSeW_PadraoNacional::documentoEmitente() const {
    return CNPJEmitente.isEmpty() ? NFSe->Prestador.IdentificacaoPrestador.CpfCnpj : CNPJEmitente;
}

QString TNFSeW_PadraoNacional::dataHoraComZona(const QDateTime& d) const {
    // An instant read with its offset is written as it stands: the same clock time at the same offset,
    // whatever zone the machine is set to.
    if (d.isValid() && (d.timeSpec() == Qt::OffsetFromUTC || d.timeSpec() == Qt::UTC)) {
        // The sign is taken from the seconds and the division done on the absolute value, so
        // negative offsets split correctly: -10800 gives 180 minutes and "-03:00", 19800 gives 330
        // and "+05:30".
        const int segundos = d.offsetFromUtc();
        const int minutos = qAbs(segundos) / 60;
        return textoDoInstante(d, QStringLiteral("%1%2:%3")
                                      .arg(segundos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                                      .arg(minutos / 60, 2, 10, QLatin1Char('0'))
                                      .arg(minutos % 60, 2, 10, QLatin1Char('0')));
    }
    // A time without an offset of its own gets one from the global time zone setting, the
    // provider's state and the date itself.
    return textoDoInstante(
        d, RUVeDFeUtil::TimeZoneOffset(RUVeDFeUtil::TimeZoneConfGlobal(), NFSe->Prestador.Endereco.UF, d));
}

QString TNFSeW_PadraoNacional::idDPS() const {
    // The city of the identifier is the one the DPS names in cLocEmi.
    const QString cidade = localEmissao();
    // CodMunEmit stands in when the note yields no issuing city. The series is padded to five here
    // whatever TamMinimo makes of it in the serie element.
    return QStringLiteral("DPS") + MontarIdDPS(cidade.isEmpty() ? QString::number(CodMunEmit) : cidade,
                                               documentoEmitente(), NFSe->IdentificacaoRps.Serie,
                                               NFSe->IdentificacaoRps.Numero);
}

bool TNFSeW_PadraoNacional::GerarXml() {
    DefinirConfiguracao();
    CarregarIniParamsTab(true);
    ListaDeAlertas().clear();
    Document().Clear();
    FpVersao = VersaoNFSeParaTexto(VersaoNFSe);
    // Must precede GerarInfDPS, which copies this value into the identifier attribute.
    NFSe->InfID.ID = idDPS();
    No raiz =
        CreateElement(QStringLiteral("DPS"), Provider().GetConfigMsgDados().LoteRps.xmlns, PrefixoPadrao);
    raiz->SetAttribute(QStringLiteral("versao"), FpVersao);
    // The document takes over the node and raiz is empty from here on, which is why the next step
    // reaches it through Document().Root().
    Document().SetRoot(std::move(raiz));
    if (FormatoDiscriminacao != TFormatoDiscriminacao::fdNenhum)
        MontarDiscriminacaoItens();
    Document().Root()->AppendChild(GerarInfDPS());
    // Written again, not sent, in the national layout itself: the DPS as it was read.
    if (ManterComoLida && NFSe->dpsDeFora && !NFSe->dpsLido.isEmpty())
        manterComoLida();
    return true;
}

namespace {

// Looks at direct children only and returns the first match; without ns, an element of any
// namespace will do. A null parent gives null, so calls can be nested without checks.
xmlNode* filhoDe(xmlNode* n, const char* nome, const char* ns = nullptr) {
    for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrEqual(c->name, BAD_CAST nome) &&
            (!ns || (c->ns && xmlStrEqual(c->ns->href, BAD_CAST ns))))
            return c;
    return nullptr;
}

// Serialised without added indentation, so two nodes can be compared as text. A missing node gives
// empty text. The bytes are copied before the buffer is freed.
QByteArray textoDoNo(xmlDoc* d, xmlNode* n) {
    if (!n)
        return QByteArray();
    xmlBuffer* b = xmlBufferCreate();
    xmlNodeDump(b, d, n, 0, 0);
    QByteArray t(reinterpret_cast<const char*>(xmlBufferContent(b)), xmlBufferLength(b));
    xmlBufferFree(b);
    return t;
}

} // namespace

// Works on the document GerarXml has just filled, so it has to run after the infDPS is in place.
void TNFSeW_PadraoNacional::manterComoLida() {
    TRUVeXmlDocument lido;
    try {
        lido.LoadFromXml(NFSe->dpsLido);
    } catch (const std::exception&) {
        // If the text read does not parse, the freshly written document stands as it is.
        return;
    }
    // The model as read, written by the same provider: made only when a difference asks for it.
    std::unique_ptr<TRUVeXmlDocument> base;
    bool baseFeita = false;
    const std::function<const _xmlDoc*()> comoLida = [&]() -> const _xmlDoc* {
        if (!baseFeita) {
            // Marked before the attempt, so a failure is not repeated on later calls; they get
            // null instead.
            baseFeita = true;
            try {
                TNFSe modelo;
                TtpXML tipo = TtpXML::txmlRPS;
                QString tratado, xml, alertas;
                Provider().LerXML(QString::fromUtf8(NFSe->dpsLido), modelo, tipo, tratado);
                // Without this the nested writing could meet the same condition in GerarXml and
                // come back here without end.
                modelo.dpsLido.clear();
                Provider().GerarXml(modelo, xml, alertas);
                base = std::make_unique<TRUVeXmlDocument>();
                base->LoadFromXml(xml.toUtf8());
            } catch (const std::exception&) {
                base.reset();
            }
        }
        return base ? base->xmlDocInternal() : nullptr;
    };
    const talvex::dfe::DocumentoFiel forma{{QStringLiteral("DPS")}, QString()};
    Document().AlterarArvore([&](_xmlDoc* escrito) {
        talvex::dfe::manterComoLido(escrito, lido.xmlDocInternal(), comoLida, forma, ListaDeAlertas());
        // The signature read goes back byte for byte while what it signs is what was read.
        xmlDoc* origem = lido.xmlDocInternal();
        xmlNode* raizLida = xmlDocGetRootElement(origem);
        xmlNode* assinatura = filhoDe(raizLida, "Signature", talvex::dfe::xmldsig::Namespace);
        xmlNode* raiz = xmlDocGetRootElement(escrito);
        // Nothing to restore when the DPS read had no signature, and one already present in the
        // written document is not doubled.
        if (!assinatura || !raiz || filhoDe(raiz, "Signature", talvex::dfe::xmldsig::Namespace))
            return;
        // The signature covers infDPS, so it is kept only if that element serialises identically
        // in both documents; any difference there drops it with an alert.
        if (textoDoNo(origem, filhoDe(raizLida, "infDPS")) != textoDoNo(escrito, filhoDe(raiz, "infDPS"))) {
            ListaDeAlertas().append(
                QStringLiteral("Signature: a DPS mudou depois de lida; a assinatura lida não "
                               "vale mais e não foi escrita (assine-a de novo)."));
            return;
        }
        // A deep copy made for the target document, because the original node belongs to lido and
        // is freed with it when this method ends.
        xmlAddChild(raiz, xmlDocCopyNode(assinatura, escrito, 1));
    });
}

// Leaves Document() and the alerts already gathered in place and does not restore the text read.
// It does change the note: InfID.ID is recomputed, then emptied when IDDPSVazio asks for it,
// before GerarInfDPS uses it.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarDPS() {
    NFSe->InfID.ID = idDPS();
    if (IDDPSVazio)
        NFSe->InfID.ID.clear();
    No raiz =
        CreateElement(QStringLiteral("DPS"), Provider().GetConfigMsgDados().LoteRps.xmlns, PrefixoPadrao);
    raiz->SetAttribute(QStringLiteral("versao"), FpVersao);
    raiz->AppendChild(GerarInfDPS());
    return raiz;
}

// Elements come out in the order of the calls below, which is the layout's sequence; a new field
// has to be put at its place in it.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarInfDPS() {
    namespace d = nac::infDPS;
    const TNFSe& n = *NFSe;
    GrupoWriter g(*this, QStringLiteral("infDPS"));
    const QString identificador = Provider().GetConfigGeral().Identificador;
    if (!identificador.isEmpty())
        g.no()->SetAttribute(identificador, n.InfID.ID);
    g.campo(d::tpAmb, Ambiente == TRUVeTipoAmbiente::taProducao ? QStringLiteral("1") : QStringLiteral("2"));
    // The RPS date comes first; the note's own emission date serves only when that one is not
    // valid.
    const QDateTime emissao = n.DataEmissaoRps.isValid() ? n.DataEmissaoRps : n.DataEmissao;
    g.campo(d::dhEmi, dataHoraComZona(emissao));
    g.campo(d::verAplic, n.verAplic);
    // The series as the note holds it, its leading zeros kept: the schema takes one to five digits only.
    const QString serie = n.IdentificacaoRps.Serie.trimmed();
    static const QRegularExpression digitos5(QStringLiteral("^[0-9]{1,5}$"));
    if (!digitos5.match(serie).hasMatch())
        recusar(
            QStringLiteral("infDPS/serie"),
            QStringLiteral("a série \"%1\" não é de 1 a 5 dígitos; informe a série da DPS só com números.")
                .arg(serie));
    // Zeros are added only up to TamMinimo: with a minimum of 3, "1" becomes "001" and "0012"
    // stays as it is.
    g.campo(d::serie.comTamanho(TamMinimo, d::serie.max), serie.rightJustified(TamMinimo, QLatin1Char('0')),
            1);
    g.campo(d::nDPS, n.IdentificacaoRps.Numero);
    g.campo(d::dCompet, n.Competencia.date().toString(Qt::ISODate));
    g.campo(d::tpEmit, tpEmitToStr(n.tpEmit));
    if (!versao100())
        g.campo(d::cMotivoEmisTI, cMotivoEmisTIToStr(n.cMotivoEmisTI));
    g.campo(d::cLocEmi, localEmissao());
    g.anexar(GerarSubst());
    g.anexar(GerarPrest());
    g.anexar(GerarToma());
    g.anexar(GerarInterm());
    g.anexar(GerarServ());
    g.anexar(GerarValores());
    if (ibscbsInformado())
        g.anexar(GerarIBSCBS(NFSe->IBSCBS));
    return g.fechar();
}

// One of these five values is enough to have the group written, for instance a CST with no
// recipient or property. Layout 1.00 leaves the group out even when they are filled.
bool TNFSeW_PadraoNacional::ibscbsInformado() const {
    const TIBSCBSDPS& ibs = NFSe->IBSCBS;
    return !versao100() && (!ibs.dest.xNome.isEmpty() || !ibs.imovel.cCIB.isEmpty() ||
                            !ibs.imovel.ender.CEP.isEmpty() || !ibs.imovel.ender.endExt.cEndPost.isEmpty() ||
                            ibs.valores.trib.gIBSCBS.CST != TCSTIBSCBS::cstNenhum);
}

// A city given explicitly in cLocEmi wins. Otherwise it is the address city of whoever issues the
// DPS: taker, intermediary or, for the remaining case, provider. The identifier uses this result
// too, so a change here alters both.
QString TNFSeW_PadraoNacional::localEmissao() const {
    const TNFSe& n = *NFSe;
    if (!n.cLocEmi.isEmpty())
        return n.cLocEmi;
    return n.tpEmit == TtpEmit::teTomador         ? n.Tomador.Endereco.CodigoMunicipio
           : n.tpEmit == TtpEmit::teIntermediario ? n.Intermediario.Endereco.CodigoMunicipio
                                                  : n.Prestador.Endereco.CodigoMunicipio;
}

// The key of the replaced note decides: without it there is no group, even if a reason is filled
// in.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarSubst() {
    namespace s = nac::subst;
    const TSubstituicao& x = NFSe->subst;
    if (x.chSubstda.isEmpty())
        return nullptr;
    GrupoWriter g(*this, QStringLiteral("subst"));
    g.campo(s::chSubstda, x.chSubstda);
    g.campo(s::cMotivo, cMotivoToStr(x.cMotivo));
    g.campo(s::xMotivo, x.xMotivo);
    return g.fechar();
}

// Exactly one form of identification is chosen: CNPJ or CPF first, then the foreign NIF, and
// failing both the code that says why there is no NIF. A party known by name alone therefore takes
// the last path.
void TNFSeW_PadraoNacional::gerarDocumento(GrupoWriter& g, const TIdentificacao& id) {
    namespace p = nac::pessoa;
    if (!id.CpfCnpj.isEmpty())
        g.anexar(AddNodeCNPJCPF(p::CNPJ, p::CPF, id.CpfCnpj, true, true));
    else if (!id.Nif.isEmpty())
        g.campo(p::NIF, id.Nif);
    else
        g.campo(p::cNaoNIF, NaoNIFToStr(id.cNaoNIF));
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarPrest() {
    namespace p = nac::pessoa;
    const TDadosPrestador& x = NFSe->Prestador;
    GrupoWriter g(*this, QStringLiteral("prest"));
    gerarDocumento(g, x.IdentificacaoPrestador);
    g.campo(p::CAEPF, x.IdentificacaoPrestador.CAEPF);
    g.campo(p::IM, x.IdentificacaoPrestador.InscricaoMunicipal);
    // The issuer's own name and address are known to the national system.
    const bool terceiro = NFSe->tpEmit != TtpEmit::tePrestador;
    // kNunca keeps the name out when the provider issues the DPS itself, unless
    // FpXNomePrestadorSempre is set.
    g.campo(nac::prest::xNome, x.RazaoSocial, terceiro || FpXNomePrestadorSempre ? 0 : kNunca);
    // The street text decides whether there is an address to write; a city code alone does not
    // bring the group in.
    if (terceiro && !x.Endereco.Endereco.isEmpty()) {
        if (x.Endereco.CodigoMunicipio.isEmpty() && x.Endereco.CodigoPais == 0)
            recusar(QStringLiteral("prest/end"), semCidadeNemPais());
        g.anexar(GerarEndereco(x.Endereco));
    }
    g.campo(p::fone, x.Contato.Telefone);
    g.campo(p::email, x.Contato.Email);
    g.anexar(GerarRegTrib());
    return g.fechar();
}

TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarRegTrib() {
    namespace r = nac::regTrib;
    GrupoWriter g(*this, QStringLiteral("regTrib"));
    g.campo(r::opSimpNac, OptanteSNToStr(NFSe->OptanteSN));
    // The apuration regime is written only for this Simples Nacional option, and there as a
    // required field.
    if (NFSe->OptanteSN == TOptanteSN::osnOptanteMEEPP)
        g.campo(r::regApTribSN, RegimeApuracaoSNToStr(NFSe->RegimeApuracaoSN), 1);
    g.campo(r::regEspTrib, Provider().RegimeEspecialTributacaoToStr(NFSe->RegimeEspecialTributacao));
    return g.fechar();
}

// The city code picks the form, so an address with both city and country is written as national.
// The inner group is attached before the street fields because it comes first in the element. The
// national CEP is reduced to digits ("01310-100" gives "01310100"), while a foreign postal code is
// kept as typed since it may contain letters.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarEndereco(const TEndereco& e) {
    GrupoWriter g(*this, QStringLiteral("end"));
    if (!e.CodigoMunicipio.isEmpty()) {
        GrupoWriter n(*this, QStringLiteral("endNac"));
        n.campo(ib::endNac::cMun, e.CodigoMunicipio);
        n.campo(ib::endNac::CEP, digitos(e.CEP));
        g.anexar(n.fechar());
    } else {
        GrupoWriter x(*this, QStringLiteral("endExt"));
        x.campo(ib::endExt::cPais, CodigoPaisToSiglaISO2(e.CodigoPais));
        x.campo(ib::endExt::cEndPost, e.CEP);
        x.campo(ib::endExt::xCidade, e.xMunicipio);
        x.campo(ib::endExt::xEstProvReg, e.UF);
        g.anexar(x.fechar());
    }
    g.campo(ib::end::xLgr, e.Endereco);
    g.campo(ib::end::nro, e.Numero);
    g.campo(ib::end::xCpl, e.Complemento);
    g.campo(ib::end::xBairro, e.Bairro);
    return g.fechar();
}

// Serves both taker and intermediary, with tag as element name and as the group named in a
// refusal. Without name, CNPJ/CPF or NIF it returns null before looking at the address.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::gerarPessoa(const char* tag, const TIdentificacao& id,
                                                             const QString& nome, const TEndereco& e,
                                                             const TContato& c) {
    namespace p = nac::pessoa;
    // A party with a document is written even without a name: the schema requires the name, the alert
    // says it is missing.
    if (nome.isEmpty() && id.CpfCnpj.isEmpty() && id.Nif.isEmpty())
        return nullptr;
    // The schema's address is national (with the city) or foreign (with the country): an address with
    // neither has no form, and is not dropped without a word.
    if (e.CodigoMunicipio.isEmpty() && e.CodigoPais == 0 && enderecoPreenchido(e))
        recusar(QString::fromUtf8(tag) + QStringLiteral("/end"), semCidadeNemPais());
    GrupoWriter g(*this, QString::fromUtf8(tag));
    gerarDocumento(g, id);
    g.campo(p::CAEPF, id.CAEPF);
    g.campo(p::IM, id.InscricaoMunicipal);
    g.campo(p::xNome, nome);
    // When recusar has only alerted, an address with neither city nor country is left out here and
    // the rest of the party is still written.
    if (!e.CodigoMunicipio.isEmpty() || e.CodigoPais != 0)
        g.anexar(GerarEndereco(e));
    g.campo(p::fone, c.Telefone);
    g.campo(p::email, c.Email);
    return g.fechar();
}

// Fields with only spaces count as empty. City code and country are not looked at, because the
// callers test them separately.
bool TNFSeW_PadraoNacional::enderecoPreenchido(const TEndereco& e) {
    return !e.Endereco.trimmed().isEmpty() || !e.Numero.trimmed().isEmpty() ||
           !e.Complemento.trimmed().isEmpty() || !e.Bairro.trimmed().isEmpty() ||
           !e.CEP.trimmed().isEmpty() || !e.xMunicipio.trimmed().isEmpty() || !e.UF.trimmed().isEmpty();
}

// The flag alone does not suppress the taker: once the note is given another name, a document, a
// NIF or any address data, the group is written like any other.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarToma() {
    const TDadosTomador& t = NFSe->Tomador;
    // A document read without a taker is written again without one, not with the name given in its place.
    if (NFSe->TomadorAusenteNoDocumento && t.RazaoSocial == nomeDoTomadorAusente() &&
        t.IdentificacaoTomador.CpfCnpj.isEmpty() && t.IdentificacaoTomador.Nif.isEmpty() &&
        t.Endereco.CodigoMunicipio.isEmpty() && t.Endereco.CodigoPais == 0 && !enderecoPreenchido(t.Endereco))
        return nullptr;
    return gerarPessoa("toma", t.IdentificacaoTomador, t.RazaoSocial, t.Endereco, t.Contato);
}

// An intermediary without name and document comes back null from gerarPessoa, so no flag is needed
// here.
TNFSeW_PadraoNacional::No TNFSeW_PadraoNacional::GerarInterm() {
    const TDadosIntermediario& i = NFSe->Intermediario;
    return gerarPessoa("interm", i.Identificacao, i.RazaoSocial, i.Endereco, i.Contato);
}

} // namespace talvex::nfse
