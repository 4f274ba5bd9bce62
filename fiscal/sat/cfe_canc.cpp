/*
 * Holds, writes and reads the cancellation of a CF-e. GerarXML runs TCFeCancW over the data and
 * keeps the resulting bytes in FXMLOriginal, which AsXMLString and SaveToFile then reuse.
 * LoadFromFile passes through SetXMLString to TCFeCancR, which fills a separate document and
 * assigns it to the target at the end. The writer has two forms: the complete document and the
 * reduced one with only the application's tags. Attributes that would not read back equal are
 * refused by exception, while other problems become alerts and the text is still produced.
 */
#include "fiscal/sat/cfe_canc.h"

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/dfe_utils_doc.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/sat/campos_canc.h"
#include "fiscal/sat/cfe_writer.h"
#include "fiscal/sat/leitor_sat.h"
#include "platform/base/convert_error.h"
#include "platform/base/eruve_exception.h"
#include "platform/xml/xml_util.h"

namespace talvex::sat {

namespace cc = campos::canc;
using namespace talvex::dfe;

namespace {
const QString declaracao = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// The reason is placed in the middle of the sentence, after the tag and description, so it has to
// be a lower-case phrase that continues it.
[[noreturn]] void atributoRecusado(const CampoSat& c, const QString& motivo) {
    throw ERUVeException(
        QStringLiteral("CF-e de cancelamento: o atributo %1 (%2) %3; corrija-o antes de gerar o "
                       "XML.")
            .arg(c.tagTexto(), c.descricaoTexto(), motivo));
}

// An attribute as it is held, so that reading gives it back; one that would not come back is refused.
QString atributoExato(const CampoSat& c, const QString& valor) {
    // An empty result means that the value survives. The check takes the value as held, before
    // valorDeAtributo prepares it for the tag.
    const QString motivo = textoQueNaoVolta(valor);
    if (!motivo.isEmpty())
        atributoRecusado(c, motivo);
    return valorDeAtributo(valor);
}
} // namespace

// Fsignature is created in the initializer list because Clear reaches ClearSessao, which already
// uses it.
TCFeCanc::TCFeCanc() : Fsignature(std::make_unique<TSignature>()) {
    Clear();
}

// Defaulted here, where TSignature is a complete type, as destroying it through unique_ptr
// requires.
TCFeCanc::~TCFeCanc() = default;

// Empties the data but leaves the four writing options and the last alerts as they are.
void TCFeCanc::Clear() {
    infCFe.Clear();
    ide.Clear();
    Emit.Clear();
    ClearSessao();
}

// Drops what belongs to a single cancellation and keeps infCFe and Emit. Emptying FXMLOriginal
// matters most: it makes the next AsXMLString generate the text again.
void TCFeCanc::ClearSessao() {
    FXMLOriginal.clear();
    NomeArquivo.clear();
    ide.ClearSessao();
    Dest.Clear();
    Total.Clear();
    InfAdic.obsFisco.Clear();
    Fsignature->Clear();
}

// Copies data, signature and writing options, but not FXMLOriginal, NomeArquivo or the alerts. The
// reading path relies on this and sets the text and file name itself afterwards.
void TCFeCanc::Assign(const TCFeCanc& Source) {
    if (&Source == this)
        return;
    infCFe = Source.infCFe;
    ide = Source.ide;
    Emit = Source.Emit;
    Dest = Source.Dest;
    Total = Source.Total;
    InfAdic.obsFisco.Assign(Source.InfAdic.obsFisco);
    Fsignature->Assign(*Source.Fsignature);
    RetirarAcentos = Source.RetirarAcentos;
    RetirarEspacos = Source.RetirarEspacos;
    IdentarXML = Source.IdentarXML;
    TamanhoIdentacao = Source.TamanhoIdentacao;
}

// Alerts do not stop the generation: they go to FAlertasXML and the text is returned anyway. When
// an attribute is refused, the exception leaves before the last three assignments, so the previous
// text and alerts stay. The form generated last, complete or reduced, is the one AsXMLString
// returns.
QByteArray TCFeCanc::GerarXML(bool ApenasTagsAplicacao) {
    TCFeCancW w(*this);
    w.Gerador().Opcoes().RetirarAcentos = RetirarAcentos;
    w.Gerador().Opcoes().RetirarEspacos = RetirarEspacos;
    w.Gerador().Opcoes().IdentarXML = IdentarXML;
    w.Gerador().Opcoes().TamanhoIdentacao = TamanhoIdentacao;
    w.GerarXml(ApenasTagsAplicacao);
    FAlertasXML = w.Gerador().ListaDeAlertas;
    FXMLOriginal = w.Gerador().ArquivoFormatoXML.toUtf8();
    return FXMLOriginal;
}

// Returns the kept text while there is one, so a field changed after generating or loading shows
// up only after GerarXML or ClearSessao.
QByteArray TCFeCanc::AsXMLString() {
    return FXMLOriginal.isEmpty() ? GerarXML(false) : FXMLOriginal;
}

// The bytes are kept as received, and only after LerXml succeeds; a failed read leaves both the
// data and the earlier text in place.
void TCFeCanc::SetXMLString(const QByteArray& AValue) {
    TCFeCancR r(*this);
    r.Arquivo = textoDeXml(AValue).toUtf8();
    r.LerXml();
    FXMLOriginal = AValue;
}

bool TCFeCanc::LoadFromFile(const QString& AFileName) {
    QByteArray b = lerArquivo(AFileName);
    // A UTF-8 byte order mark is just cut off. UTF-16 text, in either byte order, is converted and
    // given a declaration that says UTF-8, so the kept bytes match what they declare.
    if (b.startsWith("\xEF\xBB\xBF"))
        b = b.mid(3);
    else if (b.startsWith("\xFF\xFE") || b.startsWith("\xFE\xFF"))
        b = declaracao.toUtf8() + textoDeXml(b).toUtf8();
    SetXMLString(b);
    // Set after SetXMLString, because the reader clears the name.
    NomeArquivo = AFileName;
    return true;
}

// A loaded document is written with the bytes kept at loading, not generated anew. The name
// changes only once gravarArquivo has returned.
bool TCFeCanc::SaveToFile(const QString& AFileName) {
    gravarArquivo(AFileName, AsXMLString());
    NomeArquivo = AFileName;
    return true;
}

// ---------------------------------------------------------------------------------------------------------------
// Writer

TCFeCancW::TCFeCancW(TCFeCanc& ACFeCanc) : FCFeCanc(ACFeCanc) {
    FGerador.FIgnorarTagNivel = QStringLiteral("|?xml version|CFe xmlns|infCFe versao|obsCont|obsFisco|");
}

TCFeCancW::~TCFeCancW() = default;

// Uses only the digits of the key, so an ID of "CFe35" followed by the other digits gives
// "35...-can-cfe.xml". Without a key the name is just the suffix.
QString TCFeCancW::ObterNomeArquivo() const {
    return onlyDigits(FCFeCanc.infCFe.ID) + QStringLiteral("-can-cfe.xml");
}

// Returns true only when no alert was raised; with false the text in the generator is still whole.
// The calls follow the order of the XML, so moving one moves its element.
bool TCFeCancW::GerarXml(bool ApenasTagsAplicacao) {
    ::TGerador& g = FGerador;
    // Text and alerts are emptied first, so that a second run of the same writer does not add to
    // the first.
    g.ArquivoFormatoXML.clear();
    g.ArquivoFormatoTXT.clear();
    g.ListaDeAlertas.clear();
    const TCFeCanc& c = FCFeCanc;
    const int versao = versaoLayout(c.infCFe.versao);
    EscritorSat e(g, versao, ApenasTagsAplicacao);
    g.wTexto(declaracao);
    if (g.Opcoes().IdentarXML)
        g.wTexto(QStringLiteral("\r\n"));
    e.grupo(QStringLiteral("CFeCanc"));
    QString tag = QStringLiteral("infCFe");
    // Version and key go out only in the complete form; chCanc, the key of the sale being
    // cancelled, goes out in both.
    if (e.completo()) {
        // The reader takes the key upper-cased without "CFe": a key it would change is refused here.
        if (chaveDeId(c.infCFe.ID) != c.infCFe.ID)
            atributoRecusado(cc::infCFe::Id,
                             QStringLiteral("não volta igual na leitura, que o põe em maiúsculas "
                                            "e tira todo \"CFe\""));
        // Two decimals are forced because the version is held as a double: 0.1 has to appear as
        // 0.10.
        tag += QStringLiteral(" versao=\"%1\" Id=\"%2\"")
                   .arg(QString::number(c.infCFe.versao, 'f', 2), atributoExato(cc::infCFe::Id, c.infCFe.ID));
    }
    tag += QStringLiteral(" chCanc=\"%1\"").arg(atributoExato(cc::infCFe::chCanc, c.infCFe.chCanc));
    // The group opens with name and attributes together and is closed further down with the bare
    // name infCFe.
    e.grupo(tag, QStringLiteral("A01"));
    e.campo(cc::infCFe::dEmi, QVariant(c.infCFe.dEmi()));
    e.campo(cc::infCFe::hEmi, QVariant(c.infCFe.hEmi()));

    const canc::Tide& ide = c.ide;
    e.grupo(QStringLiteral("ide"), QStringLiteral("B01"));
    e.campo(cc::ide::cUF, ide.cUF);
    // An unknown state code only raises an alert, and only in the complete form.
    if (e.completo() && !RUVeDFeUtil::ValidarCodigoUF(ide.cUF))
        e.alerta(cc::ide::cUF, conteudoInvalido());
    // Padded by hand, since the integer has lost its leading zeros: 123 becomes 000123. A longer
    // number is not cut.
    e.campo(cc::ide::cNF, QString::number(ide.cNF).rightJustified(6, QLatin1Char('0')));
    e.campo(cc::ide::mod, ide.modelo);
    e.campo(cc::ide::nserieSAT, ide.nserieSAT);
    e.campo(cc::ide::nCFe, ide.nCFe);
    e.campo(cc::ide::dEmi, QVariant(ide.dEmi()));
    e.campo(cc::ide::hEmi, QVariant(ide.hEmi()));
    e.campo(cc::ide::cDV, ide.cDV);
    e.cnpj(cc::ide::CNPJ, ide.CNPJ);
    e.campo(cc::ide::signAC, ide.signAC);
    e.campo(cc::ide::assinaturaQRCODE, ide.assinaturaQRCODE);
    e.campo(cc::ide::numeroCaixa, ide.numeroCaixa);
    e.fim(QStringLiteral("ide"));

    const canc::TEmit& em = c.Emit;
    // The reduced form still has the emit group, but with nothing inside.
    e.grupo(QStringLiteral("emit"), QStringLiteral("C01"));
    if (e.completo()) {
        e.cnpjCpf(cc::emitente::CNPJ, cc::emitente::CPF, em.CNPJ, true);
        e.campo(cc::emitente::xNome, em.xNome);
        e.campo(cc::emitente::xFant, em.xFant);
        e.grupo(QStringLiteral("enderEmit"), QStringLiteral("C05"));
        e.campo(cc::enderEmit::xLgr, em.EnderEmit.xLgr);
        e.campo(cc::enderEmit::nro, RUVeDFeUtil::AjustarTagNro(FOpcoes.AjustarTagNro, em.EnderEmit.nro));
        e.campo(cc::enderEmit::xCpl, em.EnderEmit.xCpl);
        e.campo(cc::enderEmit::xBairro, em.EnderEmit.xBairro);
        e.campo(cc::enderEmit::xMun, em.EnderEmit.xMun);
        e.campo(cc::enderEmit::CEP, em.EnderEmit.CEP);
        e.fim(QStringLiteral("enderEmit"));
        // Punctuation goes and blanks fill up to 12 on the right: nine digits are followed by
        // three blanks, while 14 digits stay uncut.
        e.campo(cc::emitente::IE, onlyDigits(em.IE).leftJustified(12, QLatin1Char(' ')));
        e.campo(cc::emitente::IM, em.IM);
    }
    e.fim(QStringLiteral("emit"));

    // The dest group is present in every form and layout, even when no buyer is written in it.
    e.grupo(QStringLiteral("dest"), QStringLiteral("E01"));
    // From 0.07 the request leaves the buyer to the device, which takes it from the sale.
    if (versao < versao007 || e.completo())
        e.cnpjCpf(cc::dest::CNPJ, cc::dest::CPF, c.Dest.CNPJCPF, false);
    e.fim(QStringLiteral("dest"));

    e.grupo(QStringLiteral("total"), QStringLiteral("W01"));
    e.campo(cc::total::vCFe, c.Total.vCFe);
    e.fim(QStringLiteral("total"));

    const canc::TobsFiscoCollection& notas = c.InfAdic.obsFisco;
    // Without notes there is no infAdic at all. With notes, the reduced form opens the group but
    // writes none of them.
    if (notas.Count() > 0) {
        e.grupo(QStringLiteral("infAdic"), QStringLiteral("Z01"));
        if (e.completo()) {
            // Going over the limit raises one alert, and every note is still written.
            if (notas.Count() > cc::obsFisco::maximo)
                e.alerta(QStringLiteral("Z03"), QStringLiteral("obsFisco"),
                         QStringLiteral("Grupo do campo de uso livre do Fisco"),
                         ocorrenciasDemais(cc::obsFisco::maximo));
            // The row depends on the layout, so that alerts and the group carry the id of the
            // place in force.
            const CampoSat xCampo = versao >= versao008 ? cc::obsFisco::xCampo : cc::obsFisco::xCampoAte007;
            for (int i = 0; i < notas.Count(); ++i) {
                const canc::TobsFiscoCollectionItem& o = *notas[i];
                // The trimmed name is the one measured and written, so outer blanks do not count
                // toward the limit.
                const QString campo = o.xCampo.trimmed();
                // Checked here by hand because the name goes out as an attribute of the group and
                // not through e.campo. A name that is too long or empty raises an alert and the
                // note is written all the same.
                if (campo.size() > xCampo.max)
                    e.alerta(xCampo, QStringLiteral("Tamanho maior que o máximo permitido"));
                else if (campo.isEmpty())
                    e.alerta(xCampo, QStringLiteral("Nenhum valor informado"));
                e.grupo(QStringLiteral("obsFisco xCampo=\"%1\"").arg(atributoExato(xCampo, campo)),
                        xCampo.idTexto());
                e.campo(cc::obsFisco::xTexto, o.xTexto);
                e.fim(QStringLiteral("obsFisco"));
            }
        }
        e.fim(QStringLiteral("infAdic"));
    }
    e.fim(QStringLiteral("infCFe"));
    // The signature comes after infCFe is closed and before CFeCanc is, which makes it a sibling
    // of infCFe; the reader looks for it there.
    if (deveGerarAssinatura(FOpcoes.GerarTagAssinatura, FCFeCanc.signature()))
        anexarAssinatura(g, FCFeCanc.signature(), c.infCFe.ID);
    e.fim(QStringLiteral("CFeCanc"));
    return g.ListaDeAlertas.isEmpty();
}

// ---------------------------------------------------------------------------------------------------------------
// Reader

TCFeCancR::TCFeCancR(TCFeCanc& ACFeCanc) : FCFeCanc(ACFeCanc) {}

TCFeCancR::~TCFeCancR() = default;

bool TCFeCancR::LerXml() {
    return comoErroDoSAT([this] { return lerDocumento(); });
}

// Nothing reaches FCFeCanc before the Assign at the end, so any exception on the way leaves the
// caller's document untouched.
bool TCFeCancR::lerDocumento() {
    if (Arquivo.trimmed().isEmpty())
        throw ERUVeException(QStringLiteral("Arquivo xml do CF-e de cancelamento não carregado."));
    NovoDocumento();
    Document().LoadFromXml(Arquivo);
    const TRUVeXmlNode* raiz = raizEsperada(Document(), "CFeCanc", QStringLiteral("CF-e de cancelamento"));
    // Read into a fresh document, taken over only when the whole text was read.
    TCFeCanc novo;
    // The final Assign copies the options too, so the caller's are carried over first; otherwise a
    // read would reset them to those of a new document.
    novo.RetirarAcentos = FCFeCanc.RetirarAcentos;
    novo.RetirarEspacos = FCFeCanc.RetirarEspacos;
    novo.IdentarXML = FCFeCanc.IdentarXML;
    novo.TamanhoIdentacao = FCFeCanc.TamanhoIdentacao;
    // The root date and time are replaced only when their tags are present. Without this copy, a
    // text lacking them would erase the values the caller holds.
    novo.infCFe.SetdEmi(FCFeCanc.infCFe.dEmi());
    novo.infCFe.SethEmi(FCFeCanc.infCFe.hEmi());
    if (const TRUVeXmlNode* inf = filho(raiz, "infCFe")) {
        const QString id = atributo(inf, cc::infCFe::Id.tag);
        novo.infCFe.ID = chaveDeId(id);
        // A key the writer could not give back ("CCFEFE" leaves "CFE") is no key.
        if (chaveDeId(novo.infCFe.ID) != novo.infCFe.ID)
            throw EConvertError(QStringLiteral("Conteúdo inválido em %1: '%2' não é uma chave de acesso")
                                    .arg(cc::infCFe::Id.tagTexto(), id));
        novo.infCFe.versao = versaoDeAtributo(inf, cc::infCFe::versao, Currency()).toDouble();
        novo.infCFe.chCanc = atributo(inf, cc::infCFe::chCanc.tag);
        if (filho(inf, cc::infCFe::dEmi.tag))
            novo.infCFe.SetdEmi(dataCFe(inf, cc::infCFe::dEmi));
        if (filho(inf, cc::infCFe::hEmi.tag))
            novo.infCFe.SethEmi(horaCFe(inf, cc::infCFe::hEmi));
        if (const TRUVeXmlNode* ide = filho(inf, "ide")) {
            canc::Tide& i = novo.ide;
            i.cUF = inteiro(ide, cc::ide::cUF);
            i.cNF = inteiro(ide, cc::ide::cNF);
            i.modelo = inteiro(ide, cc::ide::mod);
            i.nserieSAT = inteiro(ide, cc::ide::nserieSAT);
            i.nCFe = inteiro(ide, cc::ide::nCFe);
            i.SetdEmi(dataCFe(ide, cc::ide::dEmi));
            i.SethEmi(horaCFe(ide, cc::ide::hEmi));
            i.cDV = inteiro(ide, cc::ide::cDV);
            i.CNPJ = texto(ide, cc::ide::CNPJ);
            i.signAC = texto(ide, cc::ide::signAC);
            i.assinaturaQRCODE = texto(ide, cc::ide::assinaturaQRCODE);
            i.numeroCaixa = natural(ide, cc::ide::numeroCaixa);
        }
        if (const TRUVeXmlNode* em = filho(inf, "emit")) {
            canc::TEmit& m = novo.Emit;
            // CNPJ and CPF share one member, so whichever tag is present fills it, and the writer
            // picks the tag again from that value.
            m.CNPJ = cnpjCpf(em, cc::emitente::CNPJ, cc::emitente::CPF);
            m.xNome = texto(em, cc::emitente::xNome);
            m.xFant = texto(em, cc::emitente::xFant);
            m.IE = texto(em, cc::emitente::IE);
            m.IM = texto(em, cc::emitente::IM);
            if (const TRUVeXmlNode* end = filho(em, "enderEmit")) {
                m.EnderEmit.xLgr = texto(end, cc::enderEmit::xLgr);
                m.EnderEmit.nro = texto(end, cc::enderEmit::nro);
                m.EnderEmit.xCpl = texto(end, cc::enderEmit::xCpl);
                m.EnderEmit.xBairro = texto(end, cc::enderEmit::xBairro);
                m.EnderEmit.xMun = texto(end, cc::enderEmit::xMun);
                m.EnderEmit.CEP = inteiro(end, cc::enderEmit::CEP);
            }
        }
        if (const TRUVeXmlNode* d = filho(inf, "dest"))
            novo.Dest.CNPJCPF = cnpjCpf(d, cc::dest::CNPJ, cc::dest::CPF);
        if (const TRUVeXmlNode* t = filho(inf, "total"))
            novo.Total.vCFe = valor(t, cc::total::vCFe);
        if (const TRUVeXmlNode* ad = filho(inf, "infAdic"))
            for (const TRUVeXmlNode* o : filhos(ad, "obsFisco")) {
                // New adds the item to the collection, so the pointer is only used to fill it.
                canc::TobsFiscoCollectionItem* n = novo.InfAdic.obsFisco.New();
                // One tag serves both layouts, as the writer puts the same xCampo attribute in
                // either case.
                n->xCampo = atributo(o, cc::obsFisco::xCampo.tag);
                n->xTexto = texto(o, cc::obsFisco::xTexto);
            }
    }
    // Searched under the root and in the XML signature namespace, so an element merely called
    // Signature from elsewhere is not taken.
    LerSignature(filho(raiz, "Signature", QString::fromLatin1(xmldsig::Namespace)), novo.signature());
    FCFeCanc.Assign(novo);
    // Text read from memory has no file; LoadFromFile puts the name back afterwards.
    FCFeCanc.NomeArquivo.clear();
    return true;
}

} // namespace talvex::sat
