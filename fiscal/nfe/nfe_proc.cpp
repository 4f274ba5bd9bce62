/*
 * Joins an NF-e and its authorisation protocol into one nfeProc document, and moves the protocol
 * between the model and the XML frame. GerarXML works on text: it takes both parts from memory or
 * from files, finds or rebuilds the protNFe, and wraps the two. The alert list of the generator is
 * its shared state: one entry left in it makes the result false. GerarProtNFe and LerProtNFe
 * handle the same protocol as XML nodes instead.
 */
#include "fiscal/nfe/nfe_proc.h"

#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/proc_arquivos.h"
#include "fiscal/nfe/campos_prot.h"
#include "fiscal/nfe/nfe_model.h"
#include "fiscal/nfe/nfe_model_servicos.h"
#include "fiscal/nfe/nfe_reader.h"
#include "fiscal/nfe/nfe_writer.h"
#include "platform/xml/gerador.h"
#include "platform/xml/xml_util.h"

#include <QRegularExpression>

namespace {

using talvex::dfe::proc::lerArquivo;
const QString naoEncontrado = talvex::dfe::proc::naoEncontrado();
const QString nenhumValor = talvex::dfe::proc::nenhumValor();

QString escapar(const QString& s) {
    return talvex::dfe::proc::escapar(s, false);
}

// Start of the first start tag of that element (not one whose name merely begins with it); -1 when none.
qsizetype inicioTag(const QString& xml, const QString& tag, qsizetype de = 0) {
    const QString abre = QLatin1Char('<') + tag;
    for (qsizetype i = xml.indexOf(abre, de); i >= 0; i = xml.indexOf(abre, i + 1)) {
        // The character after the name decides: for the tag NFe, "<NFe>" and "<NFe Id" match,
        // while "<NFeX" sends the search on from the next position. A name cut off by the end of
        // the text is no match.
        const qsizetype depois = i + abre.size();
        if (depois < xml.size() && (xml.at(depois) == QLatin1Char('>') ||
                                    xml.at(depois) == QLatin1Char('/') || xml.at(depois).isSpace()))
            return i;
    }
    return -1;
}

// The whole first element of that name, start and end tags included; empty when none.
QString elemento(const QString& xml, const QString& tag, qsizetype de = 0) {
    const qsizetype i = inicioTag(xml, tag, de);
    if (i < 0)
        return QString();
    // The first matching end tag closes the element, so it must not contain another of its own
    // name, and the end tag must have no blank before the bracket.
    const QString fecha = QStringLiteral("</") + tag + QLatin1Char('>');
    const qsizetype f = xml.indexOf(fecha, i);
    // With the start at 10 and the 6-character "</NFe>" found at 50, this takes 46 characters from
    // 10 on.
    return f < 0 ? QString() : xml.mid(i, f + fecha.size() - i);
}

// The text between the first start tag of that element and the following end tag.
namespace prot = talvex::nfe::campos::infProt;

// For "<nProt>123</nProt>" the start tag ends at 6 and the end tag begins at 10, so 3 characters
// are taken from 7. The text stays raw, with its entities still escaped. Missing, self-closed and
// unclosed elements all give an empty text.
QString conteudo(const QString& xml, const QString& tag) {
    const qsizetype i = inicioTag(xml, tag);
    if (i < 0)
        return QString();
    const qsizetype fimAbre = xml.indexOf(QLatin1Char('>'), i);
    if (fimAbre < 0 || xml.at(fimAbre - 1) == QLatin1Char('/'))
        return QString();
    const qsizetype f = xml.indexOf(QStringLiteral("</") + tag + QLatin1Char('>'), fimAbre);
    return f < 0 ? QString() : xml.mid(fimAbre + 1, f - fimAbre - 1);
}

// Builds a new element without the attributes of the source. The raw content is already escaped
// and must not be escaped again; a missing element becomes an empty pair of tags.
QString copiar(const QString& xml, const QString& tag) {
    return QLatin1Char('<') + tag + QLatin1Char('>') + conteudo(xml, tag) + QStringLiteral("</") + tag +
           QLatin1Char('>');
}

QString conteudo(const QString& xml, const talvex::dfe::Campo& c) {
    return conteudo(xml, c.tagTexto());
}

QString copiar(const QString& xml, const talvex::dfe::Campo& c) {
    return copiar(xml, c.tagTexto());
}

QString campo(const talvex::dfe::Campo& c, const QString& valor) {
    // Both arguments go in one arg call, which replaces them in a single pass, so a "%1" inside
    // the value is left alone.
    return QStringLiteral("<%1>%2</%1>").arg(c.tagTexto(), escapar(valor));
}

} // namespace

bool TProcNFe::GerarXML() {
    TGerador& g = *FGerador;
    // Must start empty: whether it is still empty decides success further down.
    g.ListaDeAlertas.clear();
    g.ArquivoFormatoXML.clear();

    // Files are read only when neither part is in memory. The results are stored in XML_NFe and
    // XML_prot, so a later call reuses them and ignores changed paths until both are emptied.
    if (XML_NFe.isEmpty() && XML_prot.isEmpty()) {
        QString nfe, protocolo;
        lerArquivo(g, PathNFe, nfe, "XR04", QStringLiteral("NFE"));

        chNFe.clear();
        const qsizetype id = nfe.indexOf(QLatin1String("Id=\"NFe"));
        if (id >= 0) {
            // The searched text is 7 characters long, with its opening quote at offset 3, so the
            // key starts at id + 7 and the closing quote is sought from id + 4. With id at 100 and
            // the quote at 151, 44 characters are taken from 107; a shorter Id gives just what
            // stands before the quote.
            const qsizetype inicio = id + 7, aspas = nfe.indexOf(QLatin1Char('"'), id + 4);
            chNFe = nfe.mid(inicio, qMin<qsizetype>(44, (aspas < 0 ? nfe.size() : aspas) - inicio));
        }
        if (chNFe.isEmpty())
            g.wAlerta(QStringLiteral("XR01"), QStringLiteral("ID/NFE"),
                      QStringLiteral("Numero da chave da NFe"), nenhumValor);

        const bool recibo = !PathRetConsReciNFe.isEmpty(), situacao = !PathRetConsSitNFe.isEmpty();
        if (!recibo && !situacao) {
            // With no answer file named, the protocol is built from the fields of this object,
            // provided the key or the protocol number is known.
            if (!chNFe.isEmpty() || !nProt.isEmpty())
                protocolo = protocoloDosValores();
            else
                g.wAlerta(QStringLiteral("XR06"), QStringLiteral("RECIBO/SITUAÇÃO"),
                          QStringLiteral("RECIBO/SITUAÇÃO"), naoEncontrado);
        } else if (recibo) {
            // With both answers named, the receipt answer holds the protocols of the batch.
            QString resposta;
            if (lerArquivo(g, PathRetConsReciNFe, resposta, "XR06", QStringLiteral("PROTOCOLO"))) {
                // The protocols are found by their tags: an answer under a prefix reads as one without.
                resposta = talvex::dfe::semPrefixoDaRaiz(resposta);
                for (qsizetype de = 0;;) {
                    const QString grupo = elemento(resposta, QStringLiteral("protNFe"), de);
                    if (grupo.isEmpty())
                        break;
                    // Moves past the group just examined, so the next round finds the following
                    // protocol and the loop ends.
                    de = resposta.indexOf(grupo, de) + grupo.size();
                    // Only the protocol of this document counts; a number set beforehand is no match.
                    if (conteudo(grupo, prot::chNFe).trimmed() == chNFe) {
                        nProt = conteudo(grupo, prot::nProt).trimmed();
                        if (!nProt.isEmpty()) {
                            protocolo = grupo;
                            const qsizetype inf = protocolo.indexOf(QLatin1String("<infProt>"));
                            // Only a bare first infProt gets an Id, and its 9 characters are
                            // replaced: number 123 gives <infProt Id="ID123">. One that already
                            // has attributes is left as it came.
                            if (inf >= 0 && inicioTag(protocolo, QStringLiteral("infProt")) == inf)
                                protocolo.replace(inf, 9, QStringLiteral("<infProt Id=\"ID%1\">").arg(nProt));
                            // The groups of other documents in the batch have each left an alert
                            // by now; once the right one is found they must go, or the method
                            // would return false.
                            g.ListaDeAlertas.clear();
                            break;
                        }
                    }
                    g.wAlerta(QStringLiteral("XR01"), QStringLiteral("PROTOCOLO/NFe"),
                              QStringLiteral("Numero do protocolo"), nenhumValor);
                }
            }
        } else {
            QString resposta;
            if (lerArquivo(g, PathRetConsSitNFe, resposta, "XR06", QStringLiteral("SITUAÇÃO"))) {
                resposta = talvex::dfe::semPrefixoDaRaiz(resposta);
                const QString stat = conteudo(resposta, prot::cStat).trimmed();
                const bool cancelada = stat == QLatin1String("101") || stat == QLatin1String("151") ||
                                       stat == QLatin1String("155");
                // The first cStat of the answer picks the group that supplies time and number:
                // infCanc for the three codes above, infProt for any other.
                const QString fonte =
                    elemento(resposta, cancelada ? QStringLiteral("infCanc") : QStringLiteral("infProt"));
                // The protocol is rebuilt, not copied, because its fields come from two places:
                // dhRecbto and nProt from the chosen group, the others from the first match in the
                // whole answer. The order is the same as in protocoloDosValores.
                protocolo = QStringLiteral("<protNFe versao=\"%1\"><infProt Id=\"ID%2\">")
                                .arg(Versao, conteudo(fonte, prot::nProt));
                for (const talvex::dfe::Campo* c : {&prot::tpAmb, &prot::verAplic, &prot::chNFe})
                    protocolo += copiar(resposta, *c);
                for (const talvex::dfe::Campo* c : {&prot::dhRecbto, &prot::nProt})
                    protocolo += copiar(fonte, *c);
                for (const talvex::dfe::Campo* c :
                     {&prot::digVal, &prot::cStat, &prot::xMotivo, &prot::cMsg, &prot::xMsg})
                    protocolo += copiar(resposta, *c);
                protocolo += QStringLiteral("</infProt></protNFe>");
            }
        }
        XML_NFe = nfe;
        XML_prot = protocolo;
    }

    if (!g.ListaDeAlertas.isEmpty())
        return false;
    // The NFe element from its start tag to its end tag; whatever stands before it (a declaration) is
    // dropped.
    // A document under a prefix keeps it (its signature covers the names as they are), with the prefix
    // declared on it.
    QString nome = QStringLiteral("NFe");
    QString nfe = elemento(XML_NFe, nome);
    if (nfe.isEmpty()) {
        // The lookahead requires the name to end after NFe, so a longer name under the same prefix
        // is not taken. "<ns:NFe " gives the name "ns:NFe", and the element is then cut out from
        // that position.
        static const QRegularExpression prefixado(QStringLiteral("<([A-Za-z_][\\w.-]*):NFe(?=[\\s>/])"));
        const QRegularExpressionMatch m = prefixado.match(XML_NFe);
        if (m.hasMatch()) {
            nome = m.captured(1) + QStringLiteral(":NFe");
            nfe = elemento(XML_NFe, nome, m.capturedStart());
        }
    }
    // A part missing here returns false without adding an alert.
    if (nfe.isEmpty() || XML_prot.isEmpty())
        return false;
    QString nfeComNamespace = nfe;
    const qsizetype fimAbre = nfeComNamespace.indexOf(QLatin1Char('>'));
    const QString declaracao = nome.contains(QLatin1Char(':'))
                                   ? QStringLiteral("xmlns:%1=").arg(nome.section(QLatin1Char(':'), 0, 0))
                                   : QStringLiteral("xmlns=");
    // Only the start tag is searched: a declaration on an inner element, such as the signature,
    // does not serve the root. The insertion point lies right behind the name, index 4 for "<NFe"
    // and 7 for "<ns:NFe".
    if (!nfeComNamespace.left(fimAbre).contains(declaracao))
        nfeComNamespace.insert(
            1 + nome.size(),
            QStringLiteral(" %1\"%2\"").arg(declaracao, QLatin1String(talvex::nfe::layout::Namespace)));

    const bool identar = g.Opcoes().IdentarXML;
    g.wTexto(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") +
             (identar ? QStringLiteral("\n") : QString()));
    g.wGrupo(QStringLiteral("nfeProc versao=\"%1\" xmlns=\"%2\"")
                 .arg(Versao, QLatin1String(talvex::nfe::layout::Namespace)));
    // The document goes in as text, not parsed and written anew, so its signed content keeps its
    // exact characters.
    g.wTexto(nfeComNamespace);
    g.wTexto(XML_prot);
    g.wGrupo(QStringLiteral("/nfeProc"));
    // Alerts raised while writing count too, so false can come back although text was produced.
    return g.ListaDeAlertas.isEmpty();
}

QString TProcNFe::protocoloDosValores() const {
    // The state comes from the first two letters of verAplic. When it starts with "SV" those are
    // no state, so the first two digits of the key decide: 35 gives SP.
    QString uf = verAplic.left(2);
    if (verAplic.startsWith(QLatin1String("SV")))
        uf = RUVeDFeConversao::CodigoParaUF(chNFe.left(2).toInt());
    const QString id = nProt.contains(QLatin1String("ID")) ? nProt : QStringLiteral("ID") + nProt;
    QString recebido =
        (dhRecbto.isValid() ? QDateTime(dhRecbto) : QDateTime(QDate(1899, 12, 30), QTime(0, 0)))
            .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    // This compares text, which works while the major version has one digit: "4.00" sorts after
    // "3.10", "2.00" before it. For an invalid dhRecbto, offsetUF falls back on its own fixed
    // reference date.
    if (Versao >= QLatin1String("3.10"))
        recebido += talvex::nfe::offsetUF(uf, dhRecbto);
    return QStringLiteral("<protNFe versao=\"%1\"><infProt Id=\"%2\">").arg(Versao, escapar(id)) +
           campo(prot::tpAmb, RUVeDFeConversao::TpAmbToStr(tpAmb)) + campo(prot::verAplic, verAplic) +
           campo(prot::chNFe, chNFe) + campo(prot::dhRecbto, recebido) + campo(prot::nProt, nProt) +
           campo(prot::digVal, digVal) + campo(prot::cStat, QString::number(cStat)) +
           campo(prot::xMotivo, xMotivo) + campo(prot::cMsg, QString::number(cMsg)) +
           campo(prot::xMsg, xMsg) + QStringLiteral("</infProt></protNFe>");
}

// ---------------------------------------------------------------------------------------------------------------
// protNFe inside the XML frame

TNFeXmlWriter::Node TNFeXmlWriter::GerarProtNFe() {
    const TProcNFe& p = FNFe->procNFe();
    Node prot = CreateElement(QStringLiteral("protNFe"));
    prot->SetAttribute(QStringLiteral("versao"), versaoTexto());
    // inf is owned by prot, so the raw pointer held by the lambda is good for as long as prot
    // lives.
    TRUVeXmlNode* inf = prot->AddChild(QStringLiteral("infProt"));
    const QDateTime recebido =
        p.dhRecbto.isValid() ? QDateTime(p.dhRecbto) : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
    namespace c = talvex::nfe::campos::infProt;
    // The protocol goes as the authority gave it: no size rule of the writer applies to it.
    const auto poe = [inf](const talvex::dfe::Campo& campo, const QString& conteudo) {
        inf->AddChild(campo.tagTexto())->SetContent(conteudo);
    };
    poe(c::tpAmb, RUVeDFeConversao::TpAmbToStr(p.tpAmb));
    poe(c::verAplic, p.verAplic);
    poe(c::chNFe, p.chNFe);
    // The offset is part of the layout from 3.10 on, as in protocoloDosValores; older layouts get
    // the bare clock time.
    poe(c::dhRecbto, FVersao >= 310 ? dataHoraComOffset(recebido)
                                    : recebido.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    poe(c::nProt, p.nProt);
    poe(c::digVal, p.digVal);
    poe(c::cStat, QString::number(p.cStat));
    poe(c::xMotivo, p.xMotivo);
    return prot;
}

void TNFeXmlReader::LerProtNFe(const TRUVeXmlNode* ANode) {
    if (!ANode)
        return;
    // infProt is accepted under any namespace. Without it the protocol already in the model stays
    // untouched.
    const TRUVeXmlNode* inf = talvex::dfe::filhoQualquerNs(ANode, QStringLiteral("infProt"));
    if (!inf)
        return;
    using namespace talvex::dfe;
    TProcNFe& p = FNFe->procNFe();
    bool ok = false;
    namespace c = talvex::nfe::campos::infProt;
    p.tpAmb = RUVeDFeConversao::StrToTpAmb(ok, texto(inf, c::tpAmb));
    p.verAplic = texto(inf, c::verAplic);
    p.chNFe = texto(inf, c::chNFe);
    p.nProt = texto(inf, c::nProt);
    p.digVal = texto(inf, c::digVal);
    p.xMotivo = texto(inf, c::xMotivo);
    p.xMsg = texto(inf, c::xMsg);
    p.dhRecbto = instante(inf, c::dhRecbto);
    // cMsg and xMsg are read into the model, where protocoloDosValores uses them; GerarProtNFe
    // ends its element with xMotivo.
    p.cStat = inteiro(inf, c::cStat);
    p.cMsg = inteiro(inf, c::cMsg);
}
