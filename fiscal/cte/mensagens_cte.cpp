/*
 * Builds the text of the CT-e situation query and of the number voiding request, and reads their
 * answers back into fields. The query is plain string concatenation, while the voiding goes
 * through an XML writer that collects alerts and then through concluir with the signature data.
 * Reading goes through lerMensagem, which hands the root node to a lambda that copies the fields
 * and answers whether the text was usable. A saved voiding file is read twice, once for the
 * request and once for the answer, and the second result is assigned to the answer object the
 * request holds.
 */
#include "fiscal/cte/mensagens_cte.h"

#include "fiscal/cte/campos_mensagens.h"
#include "fiscal/cte/cte_leitura.h"
#include "fiscal/cte/cte_proc.h"
#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_messages.h"
#include "fiscal/dfe/leitura_consulta.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_writer.h"
#include "platform/base/eruve_exception.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_util.h"

namespace RUVeCTe {

namespace {

namespace d = talvex::dfe;
namespace R = talvex::cte::leitura;
namespace cs = talvex::cte::campos::consSitCTe;
namespace rs = talvex::cte::campos::retConsSitCTe;
namespace ci = talvex::cte::campos::infInut;

QString ns() {
    return QLatin1String(NamespaceCTe);
}

// The numbers and instants of the query's protocol as the CT-e's answers have always been read.
const d::LeituraDaResposta leituraDaResposta{
    [](const TRUVeXmlNode* no, const d::Campo& c) { return d::inteiro(no, c); },
    [](const TRUVeXmlNode* no, const d::Campo& c) { return R::instante(no, c); }};

// The tolerant reading of the answer's head: anything but "2" is production, as the authorities' older
// answers were read.
TRUVeTipoAmbiente ambienteTolerante(const QString& s) {
    bool ok = false;
    return RUVeDFeConversao::StrToTpAmb(ok, s);
}

// Serves only to create elements and gather alerts. TinutCTe::GerarXML builds the root itself, so
// the GerarXml override has nothing to write and just reports success.
class InutEscritor : public TRUVeXmlWriter {
public:
    std::unique_ptr<TRUVeXmlWriterOptions> CreateOptions() override {
        return std::make_unique<TRUVeXmlWriterOptions>();
    }
    bool GerarXml() override { return true; }
};

} // namespace

// --- the situation query ---

QString TConsSitCTe::GerarXML() const {
    // The version and the key are caller text and are escaped, so a stray "&" or "<" cannot break
    // the markup. The environment code and the service name come from a conversion and a literal
    // and go in as they are.
    return QStringLiteral("<consSitCTe xmlns=\"") + ns() + QStringLiteral("\" versao=\"") +
           DFeEscaparTexto(Versao) + QStringLiteral("\">") +
           d::elementoXml(cs::tpAmb.tagTexto(), RUVeDFeConversao::TpAmbToStr(tpAmb)) +
           d::elementoXml(cs::xServ.tagTexto(), QStringLiteral("CONSULTAR")) +
           d::elementoXml(cs::chCTe.tagTexto(), DFeEscaparTexto(chCTe)) + QStringLiteral("</consSitCTe>");
}

QString TConsSitCTe::ObterNomeArquivo() const {
    return d::onlyDigits(chCTe) + QStringLiteral("-ped-sit.xml");
}

// The protocol object is created here and kept for the object's lifetime. LerXml fills it in
// place, so protCTe() can dereference it even before the first read.
TRetConsSitCTe::TRetConsSitCTe(const QString& AVersao)
    : FprotCTe(std::make_unique<TProcDFe>(AVersao, QStringLiteral("xmlns=\"%1\"").arg(ns()),
                                          QStringLiteral("cteProc"), QStringLiteral("CTe"))) {}

// Defined here because deleting through unique_ptr needs the complete TProcDFe, which the header
// only forward-declares.
TRetConsSitCTe::~TRetConsSitCTe() = default;

bool TRetConsSitCTe::LerXml() {
    return R::lerMensagem(XmlRetorno, FErro, [this](const TRUVeXmlNode* raiz) {
        versao = d::atributo(raiz, "versao").trimmed();
        verAplic = d::texto(raiz, rs::verAplic);
        tpAmb = ambienteTolerante(d::texto(raiz, rs::tpAmb));
        cUF = d::inteiro(raiz, rs::cUF);
        nRec = d::texto(raiz, rs::nRec);
        cStat = d::inteiro(raiz, rs::cStat);
        xMotivo = d::texto(raiz, rs::xMotivo);
        dhRecbto = R::instante(raiz, rs::dhRecbto);
        chCTe = d::texto(raiz, rs::chCTe);
        const bool autorizado =
            cStat == 100 || cStat == 101 || cStat == 104 || cStat == 150 || cStat == 151 || cStat == 155;
        // The protocol is looked for only under the statuses listed above; the cancelled ones
        // (101, 151, 155) are among them because a cancelled CT-e still has its authorisation.
        if (autorizado)
            d::lerProtocoloDaConsulta(raiz, "protCTe", rs::chCTe, leituraDaResposta, *FprotCTe, XMLprotCTe);
        // Zero stands for "no cancellation read". It is reset before the group is looked for, so
        // reading a second answer does not keep the first one's cancellation status.
        retCancCTe.cStat = 0;
        // Both conditions are needed: an infCanc group under status 100 is ignored and
        // retCancCTe.cStat stays 0.
        if (const TRUVeXmlNode* canc = d::filho(raiz, "infCanc");
            canc && (cStat == 101 || cStat == 151 || cStat == 155)) {
            TRetCancCTe& c = retCancCTe;
            c.tpAmb = ambienteTolerante(d::texto(canc, rs::tpAmb));
            c.verAplic = d::texto(canc, rs::verAplic);
            c.cStat = d::inteiro(canc, rs::cStat);
            c.xMotivo = d::texto(canc, rs::xMotivo);
            c.cUF = d::inteiro(canc, rs::cUF);
            c.chCTe = d::texto(canc, rs::chCTe);
            c.dhRecbto = R::instante(canc, rs::dhRecbto);
            c.nProt = d::texto(canc, rs::nProt);
        }
        // The previous list is destroyed here, so a pointer taken from procEventoCTe() before this
        // read must not be used after it.
        FprocEventoCTe = std::make_unique<TRetEventoCTeCollection>();
        d::lerEventosDaConsulta(raiz, "procEventoCTe", "CT-e", *FprocEventoCTe,
                                &TRetEventoCTeCollectionItem::RetEventoCTe);
        return true;
    });
}

// --- the voiding ---

void TRetInutCTe::Assign(const TRetInutCTe& o) {
    // The copy would overwrite the target's raw text, so that text is set aside and put back:
    // after Assign the fields are the source's but XmlRetorno is still the target's own.
    const QString xml = XmlRetorno;
    *this = o;
    XmlRetorno = xml;
}

bool TRetInutCTe::LerXml() {
    // The error text stays local; callers learn only whether the read succeeded.
    QString erro;
    return R::lerMensagem(XmlRetorno.trimmed(), erro, [this](const TRUVeXmlNode* raiz) {
        // Accepts the wanted element either as the root or as a direct child of it, which lets one
        // reader take a bare request, a bare answer or a wrapper holding both.
        const auto achar = [raiz](const char* nome) -> const TRUVeXmlNode* {
            if (raiz->LocalName() == QLatin1String(nome))
                return raiz;
            return d::filhoQualquerNs(raiz, QString::fromLatin1(nome));
        };
        const TRUVeXmlNode* pedido = achar("inutCTe");
        const TRUVeXmlNode* infPedido =
            pedido ? d::filhoQualquerNs(pedido, QStringLiteral("infInut")) : nullptr;
        // The request's Id has precedence; the answer's is used further down only if this left Id
        // empty.
        if (infPedido)
            Id = d::atributo(infPedido, "Id");
        const TRUVeXmlNode* ret = achar("retInutCTe");
        // An answer, when present, decides alone: a retInutCTe without infInut makes the read fail
        // even if the request has its own group. The request's group is used only when there is no
        // answer element.
        const TRUVeXmlNode* grupo = ret ? d::filhoQualquerNs(ret, QStringLiteral("infInut")) : infPedido;
        if (!grupo)
            return false;
        // The version is the answer's, so it is empty when only a request was given.
        versao = ret ? d::atributo(ret, "versao") : QString();
        if (Id.isEmpty())
            Id = d::atributo(grupo, "Id");
        tpAmb = StrToTipoAmbiente(d::texto(grupo, ci::tpAmb));
        verAplic = d::texto(grupo, ci::verAplic);
        cStat = d::inteiro(grupo, ci::cStat);
        xMotivo = d::texto(grupo, ci::xMotivo);
        cUF = d::inteiro(grupo, ci::cUF);
        // Any other status leaves these fields untouched; in a fresh object a rejected voiding
        // therefore keeps nCTIni and nCTFin at 0.
        if (cStat == 102) {
            ano = d::inteiro(grupo, ci::ano);
            CNPJ = d::texto(grupo, ci::CNPJ);
            Modelo = d::inteiro(grupo, ci::mod);
            Serie = d::inteiro(grupo, ci::serie);
            nCTIni = d::inteiro(grupo, ci::nCTIni);
            nCTFin = d::inteiro(grupo, ci::nCTFin);
            dhRecbto = R::instante(grupo, ci::dhRecbto);
            nProt = d::texto(grupo, ci::nProt);
        }
        // The justification is the request's: the first infInut of the text.
        if (const TRUVeXmlNode* primeiro = infPedido ? infPedido : grupo)
            xJust = d::texto(primeiro, ci::xJust);
        return true;
    });
}

TinutCTe::TinutCTe() : PedidoInutilizacaoDe(57) {}

TinutCTe::~TinutCTe() = default;

bool TinutCTe::GerarXML() {
    const QString doc = d::onlyDigits(CNPJ);
    // With a 14-digit CNPJ the ID has 2 + 2 + 14 + 2 + 3 + 9 + 9 = 41 characters. The order of the
    // parts is fixed, and ObterNomeArquivo takes its digits from the result.
    ID = QStringLiteral("ID") + d::padLeft(QString::number(cUF), 2) + doc +
         d::padLeft(QString::number(modelo), 2) + d::padLeft(QString::number(serie), 3) +
         d::padLeft(QString::number(nCTIni), 9) + d::padLeft(QString::number(nCTFin), 9);
    InutEscritor w;
    std::unique_ptr<TRUVeXmlNode> raiz = w.CreateElement(QStringLiteral("inutCTe"), ns());
    raiz->SetAttribute(QStringLiteral("versao"), Versao);
    {
        d::GrupoWriter inf(w, QStringLiteral("infInut"));
        inf.no()->SetAttribute(QStringLiteral("Id"), ID);
        // Everything but the CNPJ fills 27 characters, so this catches a CNPJ of fewer than 12
        // digits: 11 digits give 38. Like the other checks it only records an alert, and the XML
        // is still produced.
        if (ID.size() < 39)
            w.wAlerta(QStringLiteral("DP04"), QStringLiteral("ID"), QString(),
                      QStringLiteral("ID de inutilização inválido"));
        inf.campo(ci::tpAmb, RUVeDFeConversao::TpAmbToStr(tpAmb));
        inf.campo(ci::xServ, QStringLiteral("INUTILIZAR"));
        inf.campo(ci::cUF, cUF);
        if (!RUVeDFeUtil::ValidarCodigoUF(cUF))
            inf.invalido(ci::cUF);
        // This changes the member, not a copy: 2024 becomes 24 in the object, and a second call
        // leaves 24 as it is.
        if (ano > 2000)
            ano -= 2000;
        inf.campo(ci::ano, ano);
        inf.campo(ci::CNPJ, doc);
        if (!d::validarCNPJ(doc))
            inf.invalido(ci::CNPJ);
        inf.campo(ci::mod, modelo);
        inf.campo(ci::serie, serie);
        inf.campo(ci::nCTIni, nCTIni);
        inf.campo(ci::nCTFin, nCTFin);
        // Equal numbers are accepted, which is how a single number is voided.
        if (nCTFin < nCTIni)
            inf.alerta(ci::nCTFin, QStringLiteral("O numero final não pode ser menor que o inicial"));
        inf.campo(ci::xJust, xJust);
        // The group must be closed and attached before concluir, because the root is moved away
        // there.
        raiz->AppendChild(inf.fechar());
    }
    FXml = concluir(w, std::move(raiz), *FSignature);
    // Taken after concluir, which also receives the writer. FXml is already set, so a false result
    // still leaves the generated text in XML().
    FAlertas = w.ListaDeAlertas();
    return FAlertas.isEmpty();
}

QString TinutCTe::ObterNomeArquivo() const {
    // Needs an ID from GerarXML or a read; without one the name is just the suffix.
    return d::onlyDigits(ID) + QStringLiteral("-ped-inu.xml");
}

bool TinutCTe::LerXMLFromString(const QString& AXML) {
    QString erro;
    const bool lido = R::lerMensagem(AXML, erro, [this](const TRUVeXmlNode* raiz) {
        const TRUVeXmlNode* pedido = raiz->LocalName() == QLatin1String("inutCTe")
                                         ? raiz
                                         : d::filhoQualquerNs(raiz, QStringLiteral("inutCTe"));
        // A text without a request group is not an error here, since the file may hold the answer
        // alone; the second read below decides whether it is usable.
        if (const TRUVeXmlNode* inf =
                pedido ? d::filhoQualquerNs(pedido, QStringLiteral("infInut")) : nullptr) {
            ID = d::atributo(inf, "Id");
            Versao = d::atributo(pedido, "versao");
            tpAmb = StrToTipoAmbiente(d::texto(inf, ci::tpAmb));
            cUF = d::inteiro(inf, ci::cUF);
            ano = d::inteiro(inf, ci::ano);
            CNPJ = d::texto(inf, ci::CNPJ);
            modelo = d::inteiro(inf, ci::mod);
            serie = d::inteiro(inf, ci::serie);
            nCTIni = d::inteiro(inf, ci::nCTIni);
            nCTFin = d::inteiro(inf, ci::nCTFin);
            xJust = d::texto(inf, ci::xJust);
            // The signature is a sibling of infInut, so it is searched under inutCTe.
            if (const TRUVeXmlNode* sig = d::filhoQualquerNs(pedido, QStringLiteral("Signature")))
                LerSignature(sig, *FSignature);
        }
        return true;
    });
    if (!lido)
        return false;
    // The answer is read into a temporary, so a failure leaves FRetInut as it was, although the
    // request fields above may already have changed.
    TRetInutCTe ret;
    ret.XmlRetorno = AXML;
    if (!ret.LerXml())
        return false;
    // With no request in the file, the answer supplies at least the ID and the environment.
    if (ID.isEmpty()) {
        ID = ret.Id;
        tpAmb = ret.tpAmb;
    }
    FRetInut->Assign(ret);
    return true;
}

} // namespace RUVeCTe
