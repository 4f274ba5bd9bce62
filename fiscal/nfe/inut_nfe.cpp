/*
 * Writes, reads and names the request that voids a range of NF-e numbers, and reads the
 * authority's answer. GerarXML computes the Id, builds infInut under the inutNFe root and passes
 * the tree to concluir together with the signature object. LerXMLFromString goes the other way: it
 * fills the request, then gives the same text to TRetInutNFe::LerXml for the answer part. One
 * test, inutCPFDeMT, settles both the shape of the Id and the tag of the issuer's document, so the
 * two agree.
 */
#include "fiscal/nfe/inut_nfe.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_exceptions.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_writer.h"
#include "fiscal/nfe/campos_inut.h"
#include "fiscal/nfe/nfe_model.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_util.h"

namespace cinut = talvex::nfe::campos::infInut;
using talvex::dfe::onlyDigits;
using talvex::dfe::padLeft;

namespace {

// A Mato Grosso issuer may be a person: the request carries the CPF.
bool inutCPFDeMT(int cUF, const QString& digitos) {
    // Both conditions are needed: 11 digits in another state still go out under the CNPJ tag. The
    // caller must pass digits only, since punctuation would change the length.
    return cUF == 51 && digitos.size() == 11;
}

class InutEscritor : public TRUVeXmlWriter {
public:
    std::unique_ptr<TRUVeXmlWriterOptions> CreateOptions() override {
        auto o = std::make_unique<TRUVeXmlWriterOptions>();
        // The justification is the issuer's own text: its accents are kept.
        o->RetirarAcentos = false;
        return o;
    }
    // Nothing is generated here: TinutNFe::GerarXML builds the tree itself and uses this class for
    // its options and for creating nodes.
    bool GerarXml() override { return true; }
};

// Fills the answer from infInut alone; the version sits on the parent element and is read by
// LerXml. The document is looked for under both tags, CNPJ and CPF, and kept in the one CNPJ
// member.
void inutLerInfInut(const TRUVeXmlNode* inf, TRetInutNFe& r) {
    using namespace talvex::dfe;
    bool ok = false;
    r.Id = atributo(inf, "Id");
    r.tpAmb = RUVeDFeConversao::StrToTpAmb(ok, texto(inf, cinut::tpAmb));
    r.verAplic = texto(inf, cinut::verAplic);
    r.cStat = inteiro(inf, cinut::cStat);
    r.xMotivo = texto(inf, cinut::xMotivo);
    r.cUF = inteiro(inf, cinut::cUF);
    r.ano = inteiro(inf, cinut::ano);
    r.CNPJ = cnpjCpf(inf, cinut::CNPJ, cinut::CPF);
    r.Modelo = inteiro(inf, cinut::mod);
    r.Serie = inteiro(inf, cinut::serie);
    r.nNFIni = inteiro(inf, cinut::nNFIni);
    r.nNFFin = inteiro(inf, cinut::nNFFin);
    r.dhRecbto = instante(inf, cinut::dhRecbto);
    r.nProt = texto(inf, cinut::nProt);
    r.xJust = texto(inf, cinut::xJust);
}

} // namespace

namespace talvex::nfe {

QString idInutilizacao(int AcUF, int AAno, const QString& ACNPJ, int AModelo, int ASerie, int ANumIni,
                       int ANumFin) {
    QString doc = onlyDigits(ACNPJ);
    if (inutCPFDeMT(AcUF, doc))
        doc = QStringLiteral("000") + doc;
    // The three zeros bring a CPF to the 14 places of a CNPJ, so the fields after it keep their
    // positions. State 35, year 2024, model 55, series 1 and numbers 10 to 12 give "ID" + "35" +
    // "24" + the CNPJ + "55" + "001" + "000000010" + "000000012". The document itself is not
    // padded and must come in complete.
    return QStringLiteral("ID") + padLeft(QString::number(AcUF), 2) +
           padLeft(QString::number(AAno % 100), 2) + doc + padLeft(QString::number(AModelo), 2) +
           padLeft(QString::number(ASerie), 3) + padLeft(QString::number(ANumIni), 9) +
           padLeft(QString::number(ANumFin), 9);
}

} // namespace talvex::nfe

// --- the answer ---

void TRetInutNFe::Assign(const TRetInutNFe& o) {
    // The assignment copies every member, so the receiver's own XmlRetorno is put aside first and
    // restored after it.
    const QString xml = XmlRetorno;
    *this = o;
    XmlRetorno = xml;
}

bool TRetInutNFe::LerXml() {
    using namespace talvex::dfe;
    if (XmlRetorno.trimmed().isEmpty())
        return false;
    TRUVeXmlDocument doc;
    try {
        // Already decoded, as the request's reading below.
        doc.LoadFromXml(semDeclaracao(XmlRetorno));
    } catch (const std::exception&) {
        return false;
    }
    const TRUVeXmlNode* raiz = doc.Root();
    if (!raiz)
        return false;
    // In a processed voiding retInutNFe is a child of the root. When the answer stands alone it is
    // the root itself, the search finds no such child, and the root is used in its place.
    const TRUVeXmlNode* ret = filhoQualquerNs(raiz, QStringLiteral("retInutNFe"));
    const TRUVeXmlNode* inf = filhoQualquerNs(ret ? ret : raiz, QStringLiteral("infInut"));
    if (!inf)
        return false;
    versao = atributo(ret ? ret : raiz, "versao");
    inutLerInfInut(inf, *this);
    return true;
}

// --- the request ---

TinutNFe::TinutNFe() : PedidoInutilizacaoDe(0) {}

TinutNFe::~TinutNFe() = default;

QString TinutNFe::GerarXML() {
    // The digits are taken once and serve the Id, the choice of tag and the field, while the CNPJ
    // member keeps the punctuation it was given.
    const QString doc = onlyDigits(CNPJ);
    ID = talvex::nfe::idInutilizacao(cUF, ano, doc, modelo, serie, nNFIni, nNFFin);
    // The reduced year stays in the object: 2024 becomes 24, and a second call leaves it at 24 and
    // produces the same Id, since idInutilizacao also takes the year modulo 100.
    if (ano > 2000)
        ano -= 2000;

    InutEscritor w;
    const QString ns = QLatin1String(talvex::nfe::layout::Namespace);
    std::unique_ptr<TRUVeXmlNode> raiz = w.CreateElement(QStringLiteral("inutNFe"), ns);
    raiz->SetAttribute(QStringLiteral("versao"), Versao);
    {
        talvex::dfe::GrupoWriter inf(w, QStringLiteral("infInut"));
        inf.no()->SetAttribute(QStringLiteral("Id"), ID);
        inf.campo(cinut::tpAmb, RUVeDFeConversao::TpAmbToStr(tpAmb));
        inf.campo(cinut::xServ, QStringLiteral("INUTILIZAR"));
        inf.campo(cinut::cUF, cUF);
        // The layout's year has two digits: a year below ten keeps its zero.
        inf.campo(cinut::ano, padLeft(QString::number(ano % 100), 2));
        if (inutCPFDeMT(cUF, doc))
            inf.campo(cinut::CPF, doc);
        else
            inf.campo(cinut::CNPJ, doc);
        // The fields are written in the sequence the layout fixes, so a new one has to go in at
        // its own place.
        inf.campo(cinut::mod, modelo);
        inf.campo(cinut::serie, serie);
        inf.campo(cinut::nNFIni, nNFIni);
        inf.campo(cinut::nNFFin, nNFFin);
        inf.campo(cinut::xJust, xJust);
        raiz->AppendChild(inf.fechar());
    }
    // The root is moved away here, so nothing may use it afterwards.
    return concluir(w, std::move(raiz), *FSignature);
}

QString TinutNFe::ObterNomeArquivo() const {
    // Dropping the letters leaves the digits of the Id as the name. ID has to be filled first, by
    // GerarXML or by reading a request.
    return onlyDigits(ID) + QStringLiteral("-ped-inu.xml");
}

bool TinutNFe::LerXMLFromString(const QString& AXML) {
    using namespace talvex::dfe;
    TRUVeXmlDocument doc;
    try {
        // The text is already decoded: a declaration of another code page must not decode it again.
        doc.LoadFromXml(semDeclaracao(AXML));
    } catch (const std::exception&) {
        return false;
    }
    const TRUVeXmlNode* raiz = doc.Root();
    if (!raiz)
        return false;
    // A text that does not parse leaves the object as it was. From here on it changes, so XML is
    // already replaced if the search for infInut then returns false.
    XML = AXML;
    const TRUVeXmlNode* pedido = raiz;
    // The wrapper is matched without regard to case because its name is written both ProcInutNFe
    // and procInutNFe. A root of another name leaves Versao alone, and infInut is looked for
    // directly below it.
    if (raiz->LocalName().compare(QLatin1String("procinutnfe"), Qt::CaseInsensitive) == 0) {
        Versao = atributo(raiz, "versao");
        pedido = filhoQualquerNs(raiz, QStringLiteral("inutNFe"));
    } else if (raiz->LocalName() == QLatin1String("inutNFe")) {
        Versao = atributo(raiz, "versao");
    }
    const TRUVeXmlNode* inf = filhoQualquerNs(pedido, QStringLiteral("infInut"));
    if (!inf)
        return false;
    bool ok = false;
    ID = atributo(inf, "Id");
    tpAmb = RUVeDFeConversao::StrToTpAmb(ok, texto(inf, cinut::tpAmb));
    cUF = inteiro(inf, cinut::cUF);
    ano = inteiro(inf, cinut::ano);
    CNPJ = cnpjCpf(inf, cinut::CNPJ, cinut::CPF);
    modelo = inteiro(inf, cinut::mod);
    serie = inteiro(inf, cinut::serie);
    nNFIni = inteiro(inf, cinut::nNFIni);
    nNFFin = inteiro(inf, cinut::nNFFin);
    xJust = texto(inf, cinut::xJust);
    // Cleared first, so that a request without a signature does not keep the one read before it.
    FSignature->Clear();
    if (const TRUVeXmlNode* assinatura = filhoQualquerNs(pedido, QStringLiteral("Signature")))
        LerSignature(assinatura, *FSignature);

    // The answer part of a processed voiding; a bare request has none and leaves its values.
    TRetInutNFe ret;
    ret.XmlRetorno = AXML;
    TRetInutNFe& meu = *FRetInut;
    if (ret.LerXml()) {
        if (ID.isEmpty()) {
            ID = ret.Id;
            tpAmb = ret.tpAmb;
        }
        meu.Assign(ret);
        // An answer without a justification takes the request's, so the answer record can be shown
        // by itself.
        if (meu.xJust.isEmpty())
            meu.xJust = xJust;
    }
    return true;
}
