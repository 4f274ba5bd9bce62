#include "fiscal/dfe/dfe_messages.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_util.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/gerador.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/xml_document.h"
#include "fiscal/dfe/xml_writer.h"
#include "platform/base/eruve_exception.h"

#include <QFile>
#include <QRegularExpression>

namespace {

using T = TRUVeTipoCampo;

// The raising conversion of the status and send replies: a missing or unknown code fails the read.
TRUVeTipoAmbiente ambienteEstrito(const TRUVeXmlNode* no) {
    return StrToTipoAmbiente(talvex::dfe::texto(no, QStringLiteral("tpAmb")));
}

TRUVeTipoAmbiente ambienteTolerante(const QString& s) {
    bool ok = false;
    return RUVeDFeConversao::StrToTpAmb(ok, s);
}

QString prefixoHorario() {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
}

QString cnpjLido(const QString& s) {
    return !s.isEmpty() && s.length() < 14 ? talvex::dfe::padLeft(s, 14) : s;
}

QString cpfLido(const QString& s) {
    return !s.isEmpty() && s.length() <= 10 ? talvex::dfe::padLeft(s, 11) : s;
}

// Text between the first occurrence of `inicio` and the next `fim` after it; empty when either is missing.
QString entre(const QString& s, const QString& inicio, const QString& fim) {
    const qsizetype a = s.indexOf(inicio);
    if (a < 0)
        return QString();
    const qsizetype b = s.indexOf(fim, a + inicio.length());
    if (b < 0)
        return QString();
    return s.mid(a + inicio.length(), b - a - inicio.length());
}

QString conteudoTag(const QString& s, const QString& tag) {
    return entre(s, QLatin1Char('<') + tag + QLatin1Char('>'), QLatin1String("</") + tag + QLatin1Char('>'));
}

QString lerArquivoTexto(const QString& caminho) {
    if (caminho.isEmpty() || !QFile::exists(caminho))
        throw ERUVeException(QStringLiteral("Arquivo não encontrado"));
    return talvex::dfe::readTextFile(caminho);
}

} // namespace

QString DFeEscaparTexto(const QString& Texto) {
    QString r;
    r.reserve(Texto.size());
    for (const QChar c : Texto) {
        switch (c.unicode()) {
        case '&':
            r += QLatin1String("&amp;");
            break;
        case '<':
            r += QLatin1String("&lt;");
            break;
        case '>':
            r += QLatin1String("&gt;");
            break;
        case '"':
            r += QLatin1String("&quot;");
            break;
        case '\'':
            r += QLatin1String("&#39;");
            break;
        default:
            r += c;
        }
    }
    return r;
}

// --- status request ---

TConsStatServ::TConsStatServ(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupoMsg,
                             bool AGerarcUF)
    : FVersao(AVersao), FNameSpace(ANameSpace), FtagGrupoMsg(AtagGrupoMsg), FGerarcUF(AGerarcUF) {}

QString TConsStatServ::GerarXML() const {
    const QString raiz = QStringLiteral("consStatServ") + FtagGrupoMsg;
    QString r = QLatin1Char('<') + raiz + QLatin1Char(' ') + FNameSpace + QLatin1String(" versao=\"") +
                FVersao + QLatin1String("\">");
    r += talvex::dfe::elementoXml(QStringLiteral("tpAmb"), RUVeDFeConversao::TpAmbToStr(tpAmb));
    if (FGerarcUF)
        r += talvex::dfe::elementoXml(QStringLiteral("cUF"), QString::number(cUF));
    r += talvex::dfe::elementoXml(QStringLiteral("xServ"), QStringLiteral("STATUS"));
    return r + QLatin1String("</") + raiz + QLatin1Char('>');
}

QString TConsStatServ::ObterNomeArquivo() const {
    return prefixoHorario() + QStringLiteral("-ped-sta.xml");
}

// --- receipt query ---

TConsReciDFe::TConsReciDFe(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupoMsg)
    : FGerador(std::make_unique<TGerador>()), FVersao(AVersao), FNameSpace(ANameSpace),
      FtagGrupoMsg(AtagGrupoMsg) {}

TConsReciDFe::~TConsReciDFe() = default;

bool TConsReciDFe::GerarXML() {
    TGerador& g = *FGerador;
    g.ArquivoFormatoXML.clear();
    g.wGrupo(QStringLiteral("consReci") + FtagGrupoMsg + QLatin1Char(' ') + FNameSpace +
             QLatin1String(" versao=\"") + FVersao + QLatin1Char('"'));
    g.wCampo(T::tcStr, QStringLiteral("BP03"), QStringLiteral("tpAmb"), 1, 1, 1,
             RUVeDFeConversao::TpAmbToStr(tpAmb), QStringLiteral("Identificação do Ambiente"));
    g.wCampo(T::tcEsp, QStringLiteral("BP04"), QStringLiteral("nRec"), 15, 15, 1, nRec,
             QStringLiteral("Numero do recibo"));
    g.wGrupo(QStringLiteral("/consReci") + FtagGrupoMsg);
    return g.ListaDeAlertas.isEmpty();
}

QString TConsReciDFe::ObterNomeArquivo() const {
    return talvex::dfe::onlyDigits(nRec) + QStringLiteral("-ped-rec.xml");
}

// --- register query ---

QString TConsCad::GerarXML() const {
    // Register numbers come from what the user typed: escaped, so that they cannot add markup.
    QString id;
    if (!IE.isEmpty())
        id = talvex::dfe::elementoXml(QStringLiteral("IE"), DFeEscaparTexto(IE));
    else if (!CNPJ.isEmpty())
        id = talvex::dfe::elementoXml(QStringLiteral("CNPJ"), DFeEscaparTexto(CNPJ));
    else
        id = talvex::dfe::elementoXml(QStringLiteral("CPF"), DFeEscaparTexto(CPF));
    return QStringLiteral("<ConsCad xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"") +
           DFeEscaparTexto(Versao) + QLatin1String("\"><infCons>") +
           talvex::dfe::elementoXml(QStringLiteral("xServ"), QStringLiteral("CONS-CAD")) +
           talvex::dfe::elementoXml(QStringLiteral("UF"), DFeEscaparTexto(UF)) + id +
           QLatin1String("</infCons></ConsCad>");
}

// --- status reply ---

bool TRetConsStatServ::LerXml() {
    if (XmlRetorno.isEmpty())
        return false;
    try {
        TRUVeXmlDocument doc;
        doc.LoadFromXml(XmlRetorno);
        const TRUVeXmlNode* r = doc.Root();
        if (!r)
            return true;
        versao = talvex::dfe::atributo(r, QStringLiteral("versao"));
        tpAmb = ambienteEstrito(r);
        verAplic = talvex::dfe::texto(r, QStringLiteral("verAplic"));
        cStat = talvex::dfe::inteiro(r, QStringLiteral("cStat"));
        xMotivo = talvex::dfe::texto(r, QStringLiteral("xMotivo"));
        cUF = talvex::dfe::inteiro(r, QStringLiteral("cUF"));
        dhRecbto = talvex::dfe::instante(r, "dhRecbto");
        tMed = talvex::dfe::inteiro(r, QStringLiteral("tMed"));
        dhRetorno = talvex::dfe::instante(r, "dhRetorno");
        xObs = talvex::dfe::texto(r, QStringLiteral("xObs"));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// --- send reply ---

TretEnvDFe::TretEnvDFe() : FinfRec(std::make_unique<TInfRec>()) {}
TretEnvDFe::~TretEnvDFe() = default;

bool TretEnvDFe::LerXml() {
    if (XmlRetorno.isEmpty())
        return false;
    try {
        TRUVeXmlDocument doc;
        doc.LoadFromXml(XmlRetorno);
        const TRUVeXmlNode* r = doc.Root();
        if (!r)
            return true;
        versao = talvex::dfe::atributo(r, QStringLiteral("versao"));
        tpAmb = ambienteEstrito(r);
        cUF = talvex::dfe::inteiro(r, QStringLiteral("cUF"));
        verAplic = talvex::dfe::texto(r, QStringLiteral("verAplic"));
        cStat = talvex::dfe::inteiro(r, QStringLiteral("cStat"));
        xMotivo = talvex::dfe::texto(r, QStringLiteral("xMotivo"));
        if (const TRUVeXmlNode* inf = talvex::dfe::filho(r, QStringLiteral("infRec"))) {
            FinfRec->nRec = talvex::dfe::texto(inf, QStringLiteral("nRec"));
            FinfRec->dhRecbto = talvex::dfe::instante(inf, "dhRecbto");
            FinfRec->tMed = talvex::dfe::inteiro(inf, QStringLiteral("tMed"));
        }
        // The NF-e answer dates the batch beside the receipt, not inside it.
        if (!FinfRec->dhRecbto.isValid())
            FinfRec->dhRecbto = talvex::dfe::instante(r, "dhRecbto");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// --- receipt-query reply ---

TRetConsReciDFe::TRetConsReciDFe(const QString& AtagGrupoMsg)
    : FLeitor(std::make_unique<TLeitor>()), FtagGrupoMsg(AtagGrupoMsg) {}

TRetConsReciDFe::~TRetConsReciDFe() = default;

bool TRetConsReciDFe::LerXML() {
    try {
        TLeitor& l = *FLeitor;
        l.Grupo = l.Arquivo;
        if (l.rExtrai(1, QStringLiteral("retConsReci") + FtagGrupoMsg).isEmpty())
            return false;
        versao = l.rAtributo(QStringLiteral("versao")).toString();
        tpAmb = ambienteTolerante(l.rCampo(T::tcStr, QStringLiteral("tpAmb")).toString());
        verAplic = l.rCampo(T::tcStr, QStringLiteral("verAplic")).toString();
        nRec = l.rCampo(T::tcStr, QStringLiteral("nRec")).toString();
        cStat = l.rCampo(T::tcInt, QStringLiteral("cStat")).toInt();
        xMotivo = l.rCampo(T::tcStr, QStringLiteral("xMotivo")).toString();
        cUF = l.rCampo(T::tcInt, QStringLiteral("cUF")).toInt();
        cMsg = l.rCampo(T::tcInt, QStringLiteral("cMsg")).toInt();
        xMsg = l.rCampo(T::tcStr, QStringLiteral("xMsg")).toString();

        if (cStat == 104) {
            const QString tagProt = QStringLiteral("prot") + FtagGrupoMsg;
            for (int i = 1;; ++i) {
                const QString grupo = l.rExtrai(1, tagProt, QString(), i);
                if (grupo.isEmpty())
                    break;
                TProtDFeCollectionItem& p = *FProtDFe.New();
                p.XMLprotDFe = grupo;
                if (l.rExtrai(2, QStringLiteral("infProt")).isEmpty())
                    continue;
                p.Id = l.rAtributo(QStringLiteral("Id"), QStringLiteral("infProt")).toString();
                p.tpAmb = ambienteTolerante(l.rCampo(T::tcStr, QStringLiteral("tpAmb")).toString());
                p.verAplic = l.rCampo(T::tcStr, QStringLiteral("verAplic")).toString();
                p.chDFe = l.rCampo(T::tcStr, QStringLiteral("ch") + FtagGrupoMsg).toString();
                p.dhRecbto = talvex::dfe::instanteDe(
                    l.rCampo(T::tcStr, QStringLiteral("dhRecbto")).toString(), QStringLiteral("dhRecbto"));
                p.nProt = l.rCampo(T::tcStr, QStringLiteral("nProt")).toString();
                p.digVal = l.rCampo(T::tcStr, QStringLiteral("digVal")).toString();
                p.cStat = l.rCampo(T::tcInt, QStringLiteral("cStat")).toInt();
                p.xMotivo = l.rCampo(T::tcStr, QStringLiteral("xMotivo")).toString();
                p.cMSg = l.rCampo(T::tcInt, QStringLiteral("cMsg")).toInt();
                p.xMsg = l.rCampo(T::tcStr, QStringLiteral("xMsg")).toString();
            }
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// --- register reply ---

bool TRetConsCad::LerXML() {
    if (XmlRetorno.isEmpty())
        return false;
    try {
        TRUVeXmlDocument doc;
        doc.LoadFromXml(XmlRetorno);
        const TRUVeXmlNode* r = doc.Root();
        if (!r)
            return true;
        versao = talvex::dfe::atributo(r, QStringLiteral("versao"));
        const TRUVeXmlNode* inf = talvex::dfe::filho(r, QStringLiteral("infCons"));
        if (!inf)
            return true;
        CNPJ = cnpjLido(talvex::dfe::texto(inf, QStringLiteral("CNPJ")));
        CPF = cpfLido(talvex::dfe::texto(inf, QStringLiteral("CPF")));
        verAplic = talvex::dfe::texto(inf, QStringLiteral("verAplic"));
        cStat = talvex::dfe::inteiro(inf, QStringLiteral("cStat"));
        xMotivo = talvex::dfe::texto(inf, QStringLiteral("xMotivo"));
        UF = talvex::dfe::texto(inf, QStringLiteral("UF"));
        IE = talvex::dfe::texto(inf, QStringLiteral("IE"));
        dhCons = talvex::dfe::instante(inf, "dhCons");
        cUF = talvex::dfe::inteiro(inf, QStringLiteral("cUF"));

        FInfCad.Clear();
        for (const TRUVeXmlNode* c : inf->Childrens().FindAllAnyNs(QStringLiteral("infCad"))) {
            TInfCadCollectionItem& i = *FInfCad.New();
            i.CNPJ = cnpjLido(talvex::dfe::texto(c, QStringLiteral("CNPJ")));
            i.CPF = cpfLido(talvex::dfe::texto(c, QStringLiteral("CPF")));
            i.IE = talvex::dfe::texto(c, QStringLiteral("IE"));
            i.UF = talvex::dfe::texto(c, QStringLiteral("UF"));
            i.cSit = talvex::dfe::inteiro(c, QStringLiteral("cSit"));
            i.indCredNFe = talvex::dfe::inteiro(c, QStringLiteral("indCredNFe"));
            i.indCredCTe = talvex::dfe::inteiro(c, QStringLiteral("indCredCTe"));
            i.xNome = talvex::dfe::texto(c, QStringLiteral("xNome"));
            i.xFant = talvex::dfe::texto(c, QStringLiteral("xFant"));
            i.xRegApur = talvex::dfe::texto(c, QStringLiteral("xRegApur"));
            i.CNAE = talvex::dfe::inteiro(c, QStringLiteral("CNAE"));
            i.dIniAtiv = talvex::dfe::data(c, QStringLiteral("dIniAtiv"));
            i.dUltSit = talvex::dfe::data(c, QStringLiteral("dUltSit"));
            i.dBaixa = talvex::dfe::data(c, QStringLiteral("dBaixa"));
            i.IEUnica = talvex::dfe::texto(c, QStringLiteral("IEUnica"));
            i.IEAtual = talvex::dfe::texto(c, QStringLiteral("IEAtual"));
            if (const TRUVeXmlNode* e = talvex::dfe::filho(c, QStringLiteral("ender"))) {
                i.xLgr = talvex::dfe::texto(e, QStringLiteral("xLgr"));
                i.nro = talvex::dfe::texto(e, QStringLiteral("nro"));
                i.xCpl = talvex::dfe::texto(e, QStringLiteral("xCpl"));
                i.xBairro = talvex::dfe::texto(e, QStringLiteral("xBairro"));
                i.cMun = talvex::dfe::inteiro(e, QStringLiteral("cMun"));
                i.xMun = talvex::dfe::texto(e, QStringLiteral("xMun"));
                i.CEP = talvex::dfe::texto(e, QStringLiteral("CEP"));
            }
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// --- proc document ---

TProcDFe::TProcDFe(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupo,
                   const QString& AtagDFe)
    : FpVersao(AVersao), FpNameSpace(ANameSpace), FptagGrupo(AtagGrupo), FptagDFe(AtagDFe) {
    nProt.clear();
}

void TProcDFe::Assign(const TProcDFe& Source) {
    PathDFe = Source.PathDFe;
    PathRetConsReciDFe = Source.PathRetConsReciDFe;
    PathRetConsSitDFe = Source.PathRetConsSitDFe;
    Id = Source.Id;
    tpAmb = Source.tpAmb;
    verAplic = Source.verAplic;
    chDFe = Source.chDFe;
    dhRecbto = Source.dhRecbto;
    nProt = Source.nProt;
    digVal = Source.digVal;
    cStat = Source.cStat;
    xMotivo = Source.xMotivo;
    cMsg = Source.cMsg;
    xMsg = Source.xMsg;
    XML_DFe = Source.XML_DFe;
    XML_prot = Source.XML_prot;
}

QString TProcDFe::protocoloDoRetornoRecibo() {
    // Failures here leave the protocol empty, so the proc document comes out empty.
    try {
        const QString conteudo = lerArquivoTexto(PathRetConsReciDFe);
        TRUVeXmlDocument doc;
        doc.LoadFromXml(conteudo);
        const TRUVeXmlNode* r = doc.Root();
        if (!r)
            return QString();
        const QString tagProt = QStringLiteral("prot") + FptagDFe;
        const QString tagCh = QStringLiteral("ch") + FptagDFe;
        // The protocol of this document: the group whose key (under infProt) matches; the first otherwise.
        const TRUVeXmlNode* prot = nullptr;
        for (const TRUVeXmlNode* p : r->Childrens().FindAllAnyNs(tagProt)) {
            const TRUVeXmlNode* inf = talvex::dfe::filho(p, QStringLiteral("infProt"));
            if (inf && talvex::dfe::texto(inf, tagCh) == chDFe) {
                prot = p;
                break;
            }
            if (!prot)
                prot = p;
        }
        if (!prot)
            return QString();
        if (nProt.trimmed().isEmpty())
            nProt = talvex::dfe::texto(talvex::dfe::filho(prot, QStringLiteral("infProt")),
                                       QStringLiteral("nProt"));
        if (nProt.trimmed().isEmpty())
            throw ERUVeException(QStringLiteral("Nenhum valor informado"));
        QString xml = QString::fromUtf8(prot->OuterXml());
        if (!xml.contains(QLatin1String("infProt Id")))
            xml.replace(QLatin1String("<infProt>"),
                        QLatin1String("<infProt Id=\"ID") + nProt + QLatin1String("\">"));
        return xml;
    } catch (const std::exception&) {
        return QString();
    }
}

QString TProcDFe::protocoloDoRetornoSituacao() {
    const QString s = lerArquivoTexto(PathRetConsSitDFe);
    const QString stat = conteudoTag(s, QStringLiteral("cStat")).trimmed();
    const bool cancelamento =
        stat == QLatin1String("101") || stat == QLatin1String("151") || stat == QLatin1String("155");
    const QString f = cancelamento ? entre(s, QStringLiteral("<infCanc"), QStringLiteral("</infCanc>"))
                                   : entre(s, QStringLiteral("<infProt"), QStringLiteral("</infProt>"));
    const QString tagCh = QStringLiteral("ch") + FptagDFe;
    return QStringLiteral("<prot") + FptagDFe + QLatin1String(" versao=\"") + FpVersao +
           QLatin1String("\">") + QLatin1String("<infProt Id=\"ID") +
           conteudoTag(f, QStringLiteral("nProt")) + QLatin1String("\">") +
           talvex::dfe::elementoXml(QStringLiteral("tpAmb"), conteudoTag(s, QStringLiteral("tpAmb"))) +
           talvex::dfe::elementoXml(QStringLiteral("verAplic"), conteudoTag(s, QStringLiteral("verAplic"))) +
           talvex::dfe::elementoXml(tagCh, conteudoTag(s, tagCh)) +
           talvex::dfe::elementoXml(QStringLiteral("dhRecbto"), conteudoTag(f, QStringLiteral("dhRecbto"))) +
           talvex::dfe::elementoXml(QStringLiteral("nProt"), conteudoTag(f, QStringLiteral("nProt"))) +
           talvex::dfe::elementoXml(QStringLiteral("digVal"), conteudoTag(s, QStringLiteral("digVal"))) +
           talvex::dfe::elementoXml(QStringLiteral("cStat"), conteudoTag(s, QStringLiteral("cStat"))) +
           talvex::dfe::elementoXml(QStringLiteral("xMotivo"), conteudoTag(s, QStringLiteral("xMotivo"))) +
           talvex::dfe::elementoXml(QStringLiteral("cMsg"), conteudoTag(s, QStringLiteral("cMsg"))) +
           talvex::dfe::elementoXml(QStringLiteral("xMsg"), conteudoTag(s, QStringLiteral("xMsg"))) +
           QLatin1String("</infProt></prot") + FptagDFe + QLatin1Char('>');
}

QString TProcDFe::protocoloDosCampos() const {
    // The offset of the authorising state at that moment; a virtual authoriser ("SV...") stands for the
    // state of the key.
    QString uf = verAplic.left(2);
    if (uf == QLatin1String("SV"))
        uf = RUVeDFeConversao::CodigoParaUF(chDFe.left(2).toInt());
    const QString dh = dhRecbto.isValid()
                           ? dhRecbto.toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")) +
                                 RUVeDFeUtil::TimeZoneOffset(RUVeDFeUtil::TimeZoneConfGlobal(), uf, dhRecbto)
                           : QString();
    const QString tagCh = QStringLiteral("ch") + FptagDFe;
    return QStringLiteral("<prot") + FptagDFe + QLatin1String(" versao=\"") + FpVersao +
           QLatin1String("\">") + QLatin1String("<infProt Id=\"ID") + DFeEscaparTexto(nProt) +
           QLatin1String("\">") +
           talvex::dfe::elementoXml(QStringLiteral("tpAmb"), TipoAmbienteToStr(tpAmb)) +
           talvex::dfe::elementoXml(QStringLiteral("verAplic"), DFeEscaparTexto(verAplic)) +
           talvex::dfe::elementoXml(tagCh, DFeEscaparTexto(chDFe)) +
           talvex::dfe::elementoXml(QStringLiteral("dhRecbto"), dh) +
           talvex::dfe::elementoXml(QStringLiteral("nProt"), DFeEscaparTexto(nProt)) +
           talvex::dfe::elementoXml(QStringLiteral("digVal"), DFeEscaparTexto(digVal)) +
           talvex::dfe::elementoXml(QStringLiteral("cStat"), QString::number(cStat)) +
           talvex::dfe::elementoXml(QStringLiteral("xMotivo"), DFeEscaparTexto(xMotivo)) +
           talvex::dfe::elementoXml(QStringLiteral("cMsg"), QString::number(cMsg)) +
           talvex::dfe::elementoXml(QStringLiteral("xMsg"), DFeEscaparTexto(xMsg)) +
           QLatin1String("</infProt></prot") + FptagDFe + QLatin1Char('>');
}

QString TProcDFe::GerarXML() {
    if (XML_DFe.isEmpty() || XML_prot.isEmpty()) {
        nProt = talvex::dfe::onlyDigits(nProt);
        const QString documento = lerArquivoTexto(PathDFe);
        chDFe = entre(documento, QLatin1String("Id=\"") + FptagDFe, QStringLiteral("\""));
        if (chDFe.trimmed().isEmpty())
            throw ERUVeException(QStringLiteral("Numero da chave da DFe:Nenhum valor informado"));
        QString protocolo;
        const bool reci = !PathRetConsReciDFe.isEmpty(), sit = !PathRetConsSitDFe.isEmpty();
        if (reci && !sit)
            protocolo = protocoloDoRetornoRecibo();
        else if (sit && !reci)
            protocolo = protocoloDoRetornoSituacao();
        else if (!reci && !sit)
            protocolo = protocoloDosCampos();
        XML_DFe = documento;
        XML_prot = protocolo;
    }
    if (XML_DFe.isEmpty() || XML_prot.isEmpty())
        return QString();
    const QString abre = QLatin1Char('<') + FptagDFe + QLatin1String(" xmlns");
    const QString corpo = entre(XML_DFe, abre, QLatin1String("</") + FptagDFe + QLatin1Char('>'));
    return QLatin1Char('<') + FptagGrupo + QLatin1Char(' ') + FpNameSpace + QLatin1String(" versao=\"") +
           FpVersao + QLatin1String("\">") + abre + corpo + QLatin1String("</") + FptagDFe +
           QLatin1Char('>') + XML_prot + QLatin1String("</") + FptagGrupo + QLatin1Char('>');
}
