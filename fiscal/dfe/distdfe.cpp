/*
 * Builds the request that asks the tax authority for distributed fiscal documents, and reads the
 * reply into a list of entries. GerarXML writes one of three queries, chosen by which fields are
 * filled. LerXml parses the reply's header, then decodes, decompresses and parses the packed
 * entries one by one; the root element of each decides which reader fills that entry, found by its
 * index in FdocZip. The entry's path and file name are built last, because they come from what the
 * readers stored. The readers share FptpDFe, which forms element names, and FDocumento, which
 * tells which fields the document family has, so both must be set before reading starts.
 */
#include "fiscal/dfe/distdfe.h"
#include "fiscal/dfe/compactacao.h"

#include "fiscal/dfe/campos_chave.h"
#include "fiscal/dfe/campos_distdfe.h"
#include "fiscal/dfe/campos_evento.h"
#include "fiscal/dfe/campos_protocolo.h"

#include "fiscal/dfe/configuracoes.h"
#include "fiscal/dfe/conversao_legada.h"
#include "fiscal/dfe/dfe_component.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/dfe/texto_xml.h"
#include "fiscal/dfe/xml_writer.h"
#include "platform/net/ssl_types.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_util.h"

#include <QFile>
#include <QRegularExpression>
#include <zlib.h>

namespace {

// The conversion's success flag is dropped, so an unknown code gives whatever value StrToTpAmb
// returns for it, with no error raised here.
TRUVeTipoAmbiente ambiente(const QString& s) {
    bool ok = false;
    return RUVeDFeConversao::StrToTpAmb(ok, s);
}
// Pads the number with zeros to 15 digits: "123" becomes "000000000000123". Empty text, text that
// is not a number or a value beyond 64 bits counts as zero and gives fifteen zeros.
QString nsu15(const QString& s) {
    bool ok = false;
    const qint64 v = s.trimmed().toLongLong(&ok);
    return QString::number(ok ? v : 0).rightJustified(15, QLatin1Char('0'));
}

// Names taken from downloaded documents become parts of paths: only safe characters are kept.
QString parteSegura(const QString& s) {
    // Other characters are dropped, not replaced, so "12.345/0001-90" becomes "123450001-90".
    // Separators and dots cannot survive, and a text made only of them becomes empty, which
    // callers have to expect.
    QString r;
    for (const QChar c : s)
        if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))
            r += c;
    return r;
}
// Unlike parteSegura this keeps a name readable: forbidden characters become spaces and runs of
// white space collapse, so "Loja: A/B" becomes "Loja A B".
QString nomeSegura(const QString& s) {
    QString r = s;
    r.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]")), QStringLiteral(" "));
    r = r.simplified();
    // Leading dots go one at a time, so "." and ".." end up empty and cannot act as the current or
    // parent folder in a path.
    while (r.startsWith(QLatin1Char('.')))
        r.remove(0, 1);
    return r;
}

// The trim is only for the test: white space before an existing declaration must not lead to a
// second one, which would make the XML malformed.
QByteArray comDeclaracao(const QByteArray& xml) {
    if (xml.trimmed().startsWith("<?xml"))
        return xml;
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + xml;
}

} // namespace

// gzip (RFC 1952) of the bytes: no name, time 0, system 255, default level.
QByteArray DFeCompactarGzip(const QByteArray& dados) {
    // The zeroed structure makes zlib use its own allocator. Adding 16 to the 15 window bits asks
    // for a gzip wrapper instead of a zlib one.
    z_stream z{};
    if (deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw ERUVeDFeException(QStringLiteral("Não foi possível compactar os dados"));
    // The header must be set after deflateInit2 and before the first deflate. zlib keeps only a
    // pointer to it, so it has to stay alive until the header has been written.
    gz_header cabecalho{};
    cabecalho.os = 255;
    deflateSetHeader(&z, &cabecalho);
    // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete.
    // That is why there is no output loop, and why a result other than Z_STREAM_END counts as
    // failure.
    QByteArray saida(int(deflateBound(&z, uLong(dados.size())) + 32), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    const int rc = deflate(&z, Z_FINISH);
    // The size is taken and the stream released before the result is checked, so the exception
    // below leaves no zlib memory behind.
    const qsizetype tamanho = qsizetype(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw ERUVeDFeException(QStringLiteral("Não foi possível compactar os dados"));
    saida.truncate(tamanho);
    return saida;
}

// Inflates in 16 KB steps until the end mark of the stream, and throws on damaged, empty or
// oversized input. Bytes after the end mark are ignored. Each throw inside the loop must call
// inflateEnd first, as nothing else releases the stream.
QByteArray DFeDescompactar(const QByteArray& ADados, qint64 ALimite) {
    z_stream z{};
    // 15 + 32: gzip or zlib, told apart by their header.
    if (inflateInit2(&z, 15 + 32) != Z_OK)
        throw ERUVeDFeException(QStringLiteral("Erro ao descompactar"));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(ADados.constData()));
    z.avail_in = uInt(ADados.size());
    QByteArray out;
    char buf[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&z);
            throw ERUVeDFeException(QStringLiteral("Erro ao descompactar"));
        }
        out.append(buf, qsizetype(sizeof buf - z.avail_out));
        // Checked after each step, not at the end, so a small input that expands enormously is
        // stopped at most one buffer past the limit. The message shows the limit in KB: 2097152
        // bytes reads as 2048.
        if (out.size() > ALimite) {
            inflateEnd(&z);
            throw ERUVeDFeException(QStringLiteral("Documento descompactado excede o tamanho máximo de %1 KB")
                                        .arg(ALimite / 1024));
        }
        // All the input is used and there is still room for output, yet no end mark came: the data
        // was cut short, and a partial document must not be returned. With the output buffer full,
        // zlib may still hold pending bytes, so the loop goes on.
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            inflateEnd(&z);
            throw ERUVeDFeException(QStringLiteral("Erro ao descompactar"));
        }
    }
    inflateEnd(&z);
    return out;
}

// --- request ---

TDistDFeInt::TDistDFeInt(const QString& AVersao, const QString& ANameSpace, const QString& AtagGrupoMsg,
                         const QString& AtagconsChDFe, const QString& AtagchDFe, bool AGerarcUFAutor)
    : FpVersao(AVersao), FpNameSpace(ANameSpace), FptagGrupoMsg(AtagGrupoMsg), FptagconsChDFe(AtagconsChDFe),
      FptagchDFe(AtagchDFe), FpGerarcUFAutor(AGerarcUFAutor) {}

// Normalises the taxpayer number in the member itself, so callers see the changed value
// afterwards. By length: 1 to 11 characters are padded to 11, 12 or 13 are padded to 14, and
// anything longer than 14 keeps its first 14. The final length then picks the CNPJ or CPF element.
QString TDistDFeInt::GerarXML() {
    CNPJCPF = talvex::dfe::onlyLettersAndDigits(CNPJCPF.trimmed());
    const int n = int(CNPJCPF.length());
    if (n >= 1 && n <= 11)
        CNPJCPF = talvex::dfe::padLeft(CNPJCPF, 11);
    else if (n > 0 && n != 14)
        CNPJCPF = n < 14 ? talvex::dfe::padLeft(CNPJCPF, 14) : CNPJCPF.left(14);
    const QString doc = talvex::dfe::elementoXml(
        CNPJCPF.length() == 14 ? QStringLiteral("CNPJ") : QStringLiteral("CPF"), CNPJCPF);

    // Exactly one query goes out, in this order of preference: a single NSU, a document key, then
    // everything after ultNSU. A filled NSU therefore hides the key. With nothing filled, the last
    // form is sent with ultNSU as fifteen zeros.
    QString consulta;
    if (!NSU.isEmpty())
        consulta = talvex::dfe::elementoXml(QStringLiteral("consNSU"),
                                            talvex::dfe::elementoXml(QStringLiteral("NSU"), nsu15(NSU)));
    else if (!Chave.isEmpty())
        // The key is typed or pasted by the user: only its letters and digits go out.
        consulta = talvex::dfe::elementoXml(
            FptagconsChDFe, talvex::dfe::elementoXml(FptagchDFe, talvex::dfe::onlyLettersAndDigits(Chave)));
    else
        consulta = talvex::dfe::elementoXml(
            QStringLiteral("distNSU"), talvex::dfe::elementoXml(QStringLiteral("ultNSU"), nsu15(ultNSU)));

    QString r;
    // The outer element is optional and its name comes from the constructor; the closing tag below
    // tests the same condition so that the two stay paired.
    if (!FptagGrupoMsg.isEmpty())
        r += QLatin1Char('<') + FptagGrupoMsg + QLatin1Char('>');
    // FpNameSpace is inserted as it stands, so it must hold the whole xmlns attribute and not just
    // its value.
    r += QLatin1String("<distDFeInt ") + FpNameSpace + QLatin1String(" versao=\"") + FpVersao +
         QLatin1String("\">");
    r += talvex::dfe::elementoXml(QStringLiteral("tpAmb"), RUVeDFeConversao::TpAmbToStr(tpAmb));
    if (FpGerarcUFAutor && cUFAutor > 0)
        r += talvex::dfe::elementoXml(QStringLiteral("cUFAutor"), QString::number(cUFAutor));
    r += doc + consulta + QLatin1String("</distDFeInt>");
    if (!FptagGrupoMsg.isEmpty())
        r += QLatin1String("</") + FptagGrupoMsg + QLatin1Char('>');
    return r;
}

// The stamp is local time down to the second. Without an AM/PM mark in the format, hh counts 24
// hours, so names sort in order of time.
QString TDistDFeInt::ObterNomeArquivo() const {
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")) +
           QStringLiteral("-con-dist-dfe.xml");
}

// --- reply ---

TRetDistDFeInt::TRetDistDFeInt(TRUVeDFe* AOwner, const QString& AtpDFe,
                               const talvex::dfe::campos::DocumentoDistribuido& ADocumento)
    : FOwner(AOwner), FptpDFe(AtpDFe), FDocumento(ADocumento) {}

// Reading errors do not leave this method: both handlers turn them into FErroLeitura and a false
// result. What was read before the error stays in the fields, so the result must be checked before
// they are used.
bool TRetDistDFeInt::LerXml() {
    FErroLeitura.clear();
    if (XmlRetorno.isEmpty()) {
        FErroLeitura = QStringLiteral("Resposta vazia.");
        return false;
    }
    try {
        XML = XmlRetorno.toUtf8();
        // The text is already decoded: a declaration naming the code page it came in no longer holds for the
        // UTF-8 the parser is given.
        TRUVeXmlDocument doc;
        doc.LoadFromXml(talvex::dfe::semDeclaracao(XmlRetorno));
        const TRUVeXmlNode* r = doc.Root();
        if (r) {
            namespace c = talvex::dfe::campos::retDistDFeInt;
            // Read before dhResp because the check on that field depends on it: with "1.00" a time
            // without an offset passes, with "1.01" it is refused.
            versao = talvex::dfe::atributo(r, QStringLiteral("versao"));
            tpAmb = ambiente(talvex::dfe::texto(r, c::tpAmb));
            verAplic = talvex::dfe::texto(r, c::verAplic);
            cStat = talvex::dfe::inteiro(r, c::cStat);
            xMotivo = talvex::dfe::texto(r, c::xMotivo);
            dhResp = talvex::dfe::instante(r, c::dhResp);
            // From 1.01 the answer's instant is in the schema's UTC form: one without its offset is refused,
            // never read in the machine's zone.
            if (dhResp.isValid() && dhResp.timeSpec() != Qt::OffsetFromUTC && dhResp.timeSpec() != Qt::UTC &&
                versao.toDouble() >= 1.01)
                throw ERUVeException(
                    QStringLiteral("Conteúdo inválido em dhResp: '%1' não traz o fuso horário (como -03:00)")
                        .arg(talvex::dfe::texto(r, c::dhResp)));
            ultNSU = talvex::dfe::texto(r, c::ultNSU);
            maxNSU = talvex::dfe::texto(r, c::maxNSU);
            // The entries come last, so when one of them fails, the status and the NSU limits of
            // the reply are already available to the caller.
            LerLoteDistDFeInt(r);
        }
        return true;
    } catch (const ERUVeException& e) {
        FErroLeitura = e.Message();
    } catch (const std::exception& e) {
        FErroLeitura = QString::fromUtf8(e.what());
    }
    return false;
}

void TRetDistDFeInt::LerLoteDistDFeInt(const TRUVeXmlNode* ANode) {
    const TRUVeXmlNode* lote = talvex::dfe::filho(ANode, QStringLiteral("loteDistDFeInt"));
    if (!lote)
        return;
    FdocZip.Clear();
    for (const TRUVeXmlNode* z : lote->Childrens().FindAllAnyNs(QStringLiteral("docZip"))) {
        // The reference and the index stand for the same entry. The readers reach it by index, and
        // the code after them uses what they stored through the reference.
        TdocZipCollectionItem& item = *FdocZip.New();
        const int indice = FdocZip.Count() - 1;
        item.NSU = talvex::dfe::atributo(z, QStringLiteral("NSU"));
        item.schema = RUVeDFeConversao::StrToSchemaDFe(talvex::dfe::atributo(z, QStringLiteral("schema")));
        item.InfZip = z->Content();
        // The schema's base64 may run over lines: its white space is no part of the data.
        QByteArray base64 = item.InfZip.toLatin1();
        // This has to come before decoding, since the strict mode below rejects white space like
        // any other foreign character.
        base64.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
        // In strict mode a decoding error yields an empty array, so an empty result from text that
        // is not blank means bad base64. A blank entry passes this test and is refused by
        // DFeDescompactar instead.
        const QByteArray zip = QByteArray::fromBase64(base64, QByteArray::AbortOnBase64DecodingErrors);
        if (zip.isEmpty() && !item.InfZip.trimmed().isEmpty())
            throw ERUVeDFeException(QStringLiteral("Base64 inválido"));
        QByteArray xml;
        // One entry that cannot be decompressed ends the whole batch: the new exception goes up to
        // LerXml, which reports it and returns false. Entries before it stay in the list.
        try {
            xml = DFeDescompactar(zip, TamanhoMaximoDocumento);
        } catch (const ERUVeDFeException& e) {
            // The entry named, so the operator can tell the authority which one.
            throw ERUVeDFeException(e.Message() + QStringLiteral(" (NSU %1).").arg(item.NSU));
        }
        LerDocumentoDecodificado(xml, indice);
        // Must follow LerDocumentoDecodificado, which fills the key or event id that the name is
        // made of.
        const QString nome = GerarNomeArquivo(item);
        // No file name means the entry is not saved, never a file named after the folder.
        item.NomeArq = nome.isEmpty() ? QString() : GerarPathDistribuicao(item) + QLatin1Char('/') + nome;
    }
}

// The reader is chosen by the root element's name, not by the entry's schema, which matters only
// later for path and file name. With FptpDFe "NFe" the names handled are resNFe, resEvento,
// nfeProc and procEventoNFe. Another root leaves the entry's XML text unset.
void TRetDistDFeInt::LerDocumentoDecodificado(const QByteArray& AXml, int AIndex) {
    // The same member first held the reply, so after a batch it holds the last entry decoded.
    XML = AXml;
    TRUVeXmlDocument doc;
    doc.LoadFromXml(AXml);
    const TRUVeXmlNode* r = doc.Root();
    if (!r)
        return;
    const QString nome = r->LocalName();
    if (nome == QLatin1String("res") + FptpDFe)
        LerResumo(r, AIndex);
    if (nome == QLatin1String("resEvento"))
        LerResumoEvento(r, AIndex);
    // Processed documents use the family name in lower case as prefix: "CTe" gives cteProc,
    // cteOSProc and cteSimpProc. GTVeProc does not follow that pattern and is compared whole.
    const QString proc = FptpDFe.toLower();
    if (nome == proc + QLatin1String("Proc") || nome == proc + QLatin1String("OSProc") ||
        nome == proc + QLatin1String("SimpProc") || nome == proc + QLatin1String("ProcSimp") ||
        nome == QLatin1String("GTVeProc"))
        LerDocumento(r, AIndex);
    if (nome == QLatin1String("procEvento") + FptpDFe) {
        // Two halves of one wrapper: the event as sent goes to procEvento, the authority's answer
        // to its RetinfEvento part. Neither reader needs the other to have found its element.
        LerEvento(r, AIndex);
        LerGrupo_retEvento(r, AIndex);
    }
}

void TRetDistDFeInt::LerResumo(const TRUVeXmlNode* ANode, int AIndex) {
    if (!ANode)
        return;
    TdocZipCollectionItem& item = FdocZip[AIndex];
    // The text kept is the parsed node written out again, with a declaration added if it has none,
    // not the bytes that were received.
    item.XML = QString::fromUtf8(comDeclaracao(ANode->OuterXml()));
    TresDFe& r = item.resDFe;
    bool ok = false;
    namespace c = talvex::dfe::campos::resDFe;
    r.chDFe = talvex::dfe::texto(ANode, talvex::dfe::campoChave(FptpDFe));
    r.CNPJCPF = talvex::dfe::cnpjCpf(ANode, c::CNPJ, c::CPF);
    r.xNome = talvex::dfe::texto(ANode, c::xNome);
    r.IE = talvex::dfe::texto(ANode, c::IE);
    r.dhEmi = talvex::dfe::instante(ANode, c::dhEmi);
    r.tpNF = RUVeDFeConversao::StrToTpNF(ok, talvex::dfe::texto(ANode, c::tpNF));
    r.vNF = talvex::dfe::valor(ANode, c::vNF);
    r.digVal = talvex::dfe::texto(ANode, c::digVal);
    r.dhRecbto = talvex::dfe::instante(ANode, c::dhRecbto);
    r.nProt = talvex::dfe::texto(ANode, c::nProt);
    // The status is read from the element named for NF-e whatever the family, and stored in the
    // field all families share.
    r.cSitDFe = RUVeDFeConversao::StrToSituacaoDFe(ok, talvex::dfe::texto(ANode, c::cSitNFe));
}

void TRetDistDFeInt::LerResumoEvento(const TRUVeXmlNode* ANode, int AIndex) {
    if (!ANode)
        return;
    TdocZipCollectionItem& item = FdocZip[AIndex];
    item.XML = QString::fromUtf8(comDeclaracao(ANode->OuterXml()));
    TresEvento& r = item.resEvento;
    bool ok = false;
    namespace c = talvex::dfe::campos::resEvento;
    r.chDFe = talvex::dfe::texto(ANode, talvex::dfe::campoChave(FptpDFe));
    r.CNPJCPF = talvex::dfe::cnpjCpf(ANode, c::CNPJ, c::CPF);
    r.cOrgao = talvex::dfe::inteiro(ANode, c::cOrgao);
    r.dhEvento = talvex::dfe::instante(ANode, c::dhEvento);
    // The family is passed along because the conversion of an event code takes the document type
    // into account.
    r.tpEvento = RUVeDFeConversao::StrToTpEventoDFe(ok, talvex::dfe::texto(ANode, c::tpEvento), FptpDFe);
    r.nSeqEvento = short(talvex::dfe::inteiro(ANode, c::nSeqEvento));
    r.xEvento = talvex::dfe::texto(ANode, c::xEvento);
    r.dhRecbto = talvex::dfe::instante(ANode, c::dhRecbto);
    r.nProt = talvex::dfe::texto(ANode, c::nProt);
}

// Fills the same resDFe that a summary fills, so code using the list reads key, issuer, date and
// value in one place whether a summary or the full document arrived.
void TRetDistDFeInt::LerDocumento(const TRUVeXmlNode* ANode, int AIndex) {
    if (!ANode)
        return;
    TdocZipCollectionItem& item = FdocZip[AIndex];
    item.XML = QString::fromUtf8(comDeclaracao(ANode->OuterXml()));
    const TRUVeXmlNode* documento = talvex::dfe::filho(ANode, FptpDFe);
    // The CT-e family's other kinds stand under their own element names.
    if (FptpDFe == QLatin1String("CTe"))
        for (const char* outro : {"CTeOS", "GTVe", "CTeSimp"})
            if (!documento)
                documento = talvex::dfe::filho(ANode, QString::fromLatin1(outro));
    // The CT-e element is spelled infCte, which joining "inf" to "CTe" would not give, since XML
    // names are case-sensitive. Other families follow the rule, as in infNFe.
    const QString tagInf =
        FptpDFe == QLatin1String("CTe") ? QStringLiteral("infCte") : QLatin1String("inf") + FptpDFe;
    if (const TRUVeXmlNode* inf = talvex::dfe::filho(documento, tagInf)) {
        // The Id is a prefix followed by the 44-character key, and prefixes differ in length.
        // Counting from the right drops any of them: "NFe" plus the key is 47 characters, of which
        // the last 44 are kept.
        item.resDFe.chDFe = talvex::dfe::atributo(inf, QStringLiteral("Id")).right(44);
        LerGrupo_ide(talvex::dfe::filho(inf, QStringLiteral("ide")), AIndex);
        LerGrupo_emit(talvex::dfe::filho(inf, QStringLiteral("emit")), AIndex);
        LerGrupo_total(talvex::dfe::filho(inf, QStringLiteral("total")), AIndex);
        LerGrupo_vPrest(talvex::dfe::filho(inf, QStringLiteral("vPrest")), AIndex);
    }
    // The protocol stands beside the document inside the wrapper, not within it, so it is searched
    // from ANode and read even when the block above found nothing.
    LerGrupo_infProt(talvex::dfe::filho(talvex::dfe::filho(ANode, QStringLiteral("prot") + FptpDFe),
                                        QStringLiteral("infProt")),
                     AIndex);
}

// FDocumento holds the element names the family uses. A name that is absent means the family has
// no such field, and the entry's value is then left alone.
void TRetDistDFeInt::LerGrupo_ide(const TRUVeXmlNode* ANode, int AIndex) {
    if (!ANode)
        return;
    TresDFe& r = FdocZip[AIndex].resDFe;
    const talvex::dfe::campos::DocumentoDistribuido& c = FDocumento;
    if (c.dhEmi)
        r.dhEmi = talvex::dfe::instante(ANode, *c.dhEmi);
    // Fallback for layouts that give only a date: it becomes midnight in the machine's local time,
    // without an offset from the document. If the date cannot be read either, dhEmi stays invalid.
    if (!r.dhEmi.isValid() && c.dEmi) {
        const QDate d = talvex::dfe::data(ANode, *c.dEmi);
        r.dhEmi = d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    bool ok = false;
    if (c.tpNF)
        r.tpNF = RUVeDFeConversao::StrToTpNF(ok, talvex::dfe::texto(ANode, *c.tpNF));
}

void TRetDistDFeInt::LerGrupo_emit(const TRUVeXmlNode* ANode, int AIndex) {
    if (!ANode)
        return;
    TresDFe& r = FdocZip[AIndex].resDFe;
    const talvex::dfe::campos::DocumentoDistribuido& c = FDocumento;
    // Both names are needed, because the helper takes the pair and returns the one number that
    // identifies the issuer.
    if (c.CNPJ && c.CPF)
        r.CNPJCPF = talvex::dfe::cnpjCpf(ANode, *c.CNPJ, *c.CPF);
    if (c.xNome)
        r.xNome = talvex::dfe::texto(ANode, *c.xNome);
    if (c.IE)
        r.IE = talvex::dfe::texto(ANode, *c.IE);
}

void TRetDistDFeInt::LerGrupo_total(const TRUVeXmlNode* ANode, int AIndex) {
    if (!FDocumento.vNF)
        return;
    if (const TRUVeXmlNode* tot = talvex::dfe::filho(ANode, QStringLiteral("ICMSTot")))
        FdocZip[AIndex].resDFe.vNF = talvex::dfe::valor(tot, *FDocumento.vNF);
}

// The value of a transport service goes into vNF too, the field that LerGrupo_total uses for
// goods. It runs after that method, so it would win if a family defined both names.
void TRetDistDFeInt::LerGrupo_vPrest(const TRUVeXmlNode* ANode, int AIndex) {
    if (ANode && FDocumento.vTPrest)
        FdocZip[AIndex].resDFe.vNF = talvex::dfe::valor(ANode, *FDocumento.vTPrest);
}

void TRetDistDFeInt::LerGrupo_infProt(const TRUVeXmlNode* ANode, int AIndex) {
    if (!ANode)
        return;
    TresDFe& r = FdocZip[AIndex].resDFe;
    namespace c = talvex::dfe::campos::infProt;
    r.digVal = talvex::dfe::texto(ANode, c::digVal);
    r.dhRecbto = talvex::dfe::instante(ANode, c::dhRecbto);
    r.nProt = talvex::dfe::texto(ANode, c::nProt);
    switch (talvex::dfe::inteiro(ANode, c::cStat)) {
    case 100:
        r.cSitDFe = TSituacaoDFe::snAutorizado;
        break;
    case 101:
        r.cSitDFe = TSituacaoDFe::snCancelado;
        break;
    case 110:
        r.cSitDFe = TSituacaoDFe::snDenegado;
        break;
    case 132:
        r.cSitDFe = TSituacaoDFe::snEncerrado;
        break;
    // An unlisted code leaves cSitDFe as it was: cStat 100 sets snAutorizado, while an unlisted
    // one such as 999 changes nothing.
    default:
        break;
    }
}

void TRetDistDFeInt::LerEvento(const TRUVeXmlNode* ANode, int AIndex) {
    if (!ANode)
        return;
    const TRUVeXmlNode* evento = talvex::dfe::filho(ANode, QStringLiteral("evento"));
    // The event element has two spellings, plain "evento" or with the family added, as in
    // eventoCTe. The plain one is tried first.
    if (!evento)
        evento = talvex::dfe::filho(ANode, QStringLiteral("evento") + FptpDFe);
    if (!evento)
        return;
    TdocZipCollectionItem& item = FdocZip[AIndex];
    // Stored before infEvento is looked for, so an event without that group still keeps its text.
    // Its Id then stays unset, and GerarNomeArquivo builds the name from the Id.
    item.XML = QString::fromUtf8(comDeclaracao(ANode->OuterXml()));
    const TRUVeXmlNode* inf = talvex::dfe::filho(evento, QStringLiteral("infEvento"));
    if (!inf)
        return;
    TprocEvento& e = item.procEvento;
    bool ok = false;
    namespace c = talvex::dfe::campos::infEvento;
    e.Id = talvex::dfe::atributo(inf, QStringLiteral("Id"));
    e.cOrgao = talvex::dfe::inteiro(inf, c::cOrgao);
    e.tpAmb = ambiente(talvex::dfe::texto(inf, c::tpAmb));
    e.CNPJ = talvex::dfe::cnpjCpf(inf, c::CNPJ, c::CPF);
    e.chDFe = talvex::dfe::texto(inf, talvex::dfe::campoChave(FptpDFe));
    e.dhEvento = talvex::dfe::instante(inf, c::dhEvento);
    e.tpEvento = RUVeDFeConversao::StrToTpEventoDFe(ok, talvex::dfe::texto(inf, c::tpEvento), FptpDFe);
    e.nSeqEvento = talvex::dfe::inteiro(inf, c::nSeqEvento);
    e.verEvento = talvex::dfe::texto(inf, c::verEvento);
    LerGrupo_detEvento(talvex::dfe::filho(inf, QStringLiteral("detEvento")), AIndex);
}

// One structure serves all event types, and an event carries only some of these elements: a
// cancellation has a justification, a correction letter its text.
void TRetDistDFeInt::LerGrupo_detEvento(const TRUVeXmlNode* ANode, int AIndex) {
    if (!ANode)
        return;
    TprocEvento_DetEvento& d = FdocZip[AIndex].procEvento.detEvento;
    d.versao = talvex::dfe::atributo(ANode, QStringLiteral("versao"));
    namespace c = talvex::dfe::campos::detEvento;
    d.nProt = talvex::dfe::texto(ANode, c::nProt);
    d.xJust = talvex::dfe::texto(ANode, c::xJust);
    d.xCorrecao = talvex::dfe::texto(ANode, c::xCorrecao);
    d.descEvento = talvex::dfe::texto(ANode, c::descEvento);
    d.tpAutor = talvex::dfe::inteiro(ANode, c::tpAutor);
    d.verAplic = talvex::dfe::texto(ANode, c::verAplic);
    LerGrupo_detEvento_CTe(talvex::dfe::filho(ANode, QStringLiteral("CTe")), AIndex);
    LerGrupo_detEvento_emit(talvex::dfe::filho(ANode, QStringLiteral("emit")), AIndex);
    // Gets the parent node itself, unlike the two calls above, because itensAverbados repeats
    // directly under detEvento with no element around the list.
    LerGrupo_detEvento_itensAverbados(ANode, AIndex);
}

void TRetDistDFeInt::LerGrupo_detEvento_CTe(const TRUVeXmlNode* ANode, int AIndex) {
    if (!ANode)
        return;
    TDetEventoCTe& c = FdocZip[AIndex].procEvento.detEvento.CTe;
    bool ok = false;
    namespace f = talvex::dfe::campos::detEventoCTe;
    c.chCTe = talvex::dfe::texto(ANode, f::chCTe);
    c.modal = RUVeDFeConversao::StrToTpModal(ok, talvex::dfe::texto(ANode, f::modal));
    c.dhEmi = talvex::dfe::instante(ANode, f::dhEmi);
    c.nProt = talvex::dfe::texto(ANode, f::nProt);
    c.dhRecbto = talvex::dfe::instante(ANode, f::dhRecbto);
}

void TRetDistDFeInt::LerGrupo_detEvento_emit(const TRUVeXmlNode* ANode, int AIndex) {
    if (!ANode)
        return;
    TDetEventoEmit& e = FdocZip[AIndex].procEvento.detEvento.emit;
    namespace f = talvex::dfe::campos::detEventoEmit;
    e.CNPJ = talvex::dfe::texto(ANode, f::CNPJ);
    e.IE = talvex::dfe::texto(ANode, f::IE);
    e.xNome = talvex::dfe::texto(ANode, f::xNome);
}

void TRetDistDFeInt::LerGrupo_detEvento_itensAverbados(const TRUVeXmlNode* ANode, int AIndex) {
    if (!ANode)
        return;
    const auto itens = ANode->Childrens().FindAllAnyNs(QStringLiteral("itensAverbados"));
    if (itens.empty())
        return;
    TitensAverbadosCollection& lista = FdocZip[AIndex].procEvento.detEvento.itensAverbados;
    // Reached only when the event has items, so that a list is replaced as a whole and never mixed
    // with earlier content.
    lista.Clear();
    namespace f = talvex::dfe::campos::itensAverbados;
    for (const TRUVeXmlNode* n : itens) {
        TitensAverbadosCollectionItem& i = *lista.New();
        i.dhEmbarque = talvex::dfe::instante(n, f::dhEmbarque);
        i.dhAverbacao = talvex::dfe::instante(n, f::dhAverbacao);
        i.nDue = talvex::dfe::texto(n, f::nDue);
        i.nItem = talvex::dfe::inteiro(n, f::nItem);
        i.nItemDue = talvex::dfe::inteiro(n, f::nItemDue);
        i.qItem = talvex::dfe::decimal(n, f::qItem);
        i.motAlteracao = talvex::dfe::inteiro(n, f::motAlteracao);
    }
}

void TRetDistDFeInt::LerGrupo_retEvento(const TRUVeXmlNode* ANode, int AIndex) {
    if (!ANode)
        return;
    const TRUVeXmlNode* ret = talvex::dfe::filho(ANode, QStringLiteral("retEvento"));
    if (!ret)
        ret = talvex::dfe::filho(ANode, QStringLiteral("retEvento") + FptpDFe);
    // The answer's inner group is called infEvento, just like the one in the event itself. It must
    // be looked up under the retEvento element, or the two would be confused.
    const TRUVeXmlNode* inf = talvex::dfe::filho(ret, QStringLiteral("infEvento"));
    if (!inf)
        return;
    TprocEvento_RetInfEvento& r = FdocZip[AIndex].procEvento.RetinfEvento;
    bool ok = false;
    namespace c = talvex::dfe::campos::retEvento;
    r.Id = talvex::dfe::atributo(inf, QStringLiteral("Id"));
    r.tpAmb = ambiente(talvex::dfe::texto(inf, c::tpAmb));
    r.verAplic = talvex::dfe::texto(inf, c::verAplic);
    r.cOrgao = talvex::dfe::inteiro(inf, c::cOrgao);
    r.cStat = talvex::dfe::inteiro(inf, c::cStat);
    r.xMotivo = talvex::dfe::texto(inf, c::xMotivo);
    r.chDFe = talvex::dfe::texto(inf, talvex::dfe::campoChave(FptpDFe));
    r.tpEvento = RUVeDFeConversao::StrToTpEventoDFe(ok, talvex::dfe::texto(inf, c::tpEvento), FptpDFe);
    r.xEvento = talvex::dfe::texto(inf, c::xEvento);
    r.nSeqEvento = talvex::dfe::inteiro(inf, c::nSeqEvento);
    r.CNPJDest = talvex::dfe::texto(inf, c::CNPJDest);
    r.dhRegEvento = talvex::dfe::instante(inf, c::dhRegEvento);
    r.nProt = talvex::dfe::texto(inf, c::nProt);
}

QString TRetDistDFeInt::GerarPathDistribuicao(const TdocZipCollectionItem& AItem) const {
    if (!FOwner)
        return QString();
    using S = TSchemaDFe;
    TArquivosConf& arq = *FOwner->Configuracoes().Arquivos;
    const TresDFe& res = AItem.resDFe;
    // Events are filed by event type and event time, documents by issuer and issue time. Text from
    // the download passes through nomeSegura or parteSegura before it reaches a path.
    switch (AItem.schema) {
    case S::schresEvento:
        return arq.GetPathDownloadEvento(AItem.resEvento.tpEvento, nomeSegura(res.xNome),
                                         parteSegura(AItem.resEvento.CNPJCPF), parteSegura(res.IE),
                                         AItem.resEvento.dhEvento);
    case S::schprocEventoNFe:
    case S::schprocEventoCTe:
    case S::schprocEventoMDFe:
        return arq.GetPathDownloadEvento(AItem.procEvento.tpEvento, nomeSegura(res.xNome),
                                         parteSegura(AItem.procEvento.CNPJ), parteSegura(res.IE),
                                         AItem.procEvento.dhEvento);
    // No folder for these kinds. GerarNomeArquivo has no case for them either and returns an empty
    // name, so they are not saved; a kind added to one switch needs its place in the other.
    case S::schresCTe:
    case S::schresMDFe:
    case S::schresBPe:
    case S::schprocBPe:
    case S::schprocEventoBPe:
        return QString();
    default:
        return arq.GetPathDownload(nomeSegura(res.xNome), parteSegura(res.CNPJCPF), parteSegura(res.IE),
                                   res.dhEmi);
    }
}

QString TRetDistDFeInt::GerarNomeArquivo(const TdocZipCollectionItem& AItem) const {
    using S = TSchemaDFe;
    // Keys and ids come from the downloaded text: reduced to letters and digits, and no name without them.
    const QString chave = parteSegura(AItem.resDFe.chDFe);
    // Only the digits are kept, which removes the "ID" prefix of an event's identifier.
    const QString idEvento = talvex::dfe::onlyDigits(AItem.procEvento.Id);
    auto comChave = [&](const char* sufixo) {
        return chave.isEmpty() ? QString() : chave + QLatin1String(sufixo);
    };
    auto comId = [&](const char* sufixo) {
        return idEvento.isEmpty() ? QString() : idEvento + QLatin1String(sufixo);
    };
    switch (AItem.schema) {
    case S::schresNFe:
        return comChave("-resNFe.xml");
    case S::schresEvento: {
        // A summary has no Id, so the same number is rebuilt from its parts: type, key and
        // sequence. Type 110111, a 44-digit key and sequence 1, written "01", give 6 + 44 + 2 = 52
        // digits.
        const QString digitos = talvex::dfe::onlyDigits(
            RUVeDFeConversao::TpEventoToStr(AItem.resEvento.tpEvento) + AItem.resEvento.chDFe +
            QString::asprintf("%.2d", int(AItem.resEvento.nSeqEvento)));
        return digitos.isEmpty() ? QString() : digitos + QLatin1String("-resEventoNFe.xml");
    }
    case S::schprocNFe:
        return comChave("-nfe.xml");
    case S::schprocEventoNFe:
        return comId("-procEventoNFe.xml");
    // The four kinds of CT-e share one suffix; the access key in front keeps their files apart.
    case S::schprocCTe:
    case S::schprocCTeOS:
    case S::schprocGTVe:
    case S::schprocCTeSimp:
        return comChave("-cte.xml");
    case S::schprocEventoCTe:
        return comId("-procEventoCTe.xml");
    case S::schprocMDFe:
        return comChave("-mdfe.xml");
    case S::schprocEventoMDFe:
        return comId("-procEventoMDFe.xml");
    default:
        return QString();
    }
}

// A file that is missing and one that cannot be opened give the same exception. It is thrown
// outside LerXml's handlers, so it reaches the caller instead of FErroLeitura.
void TRetDistDFeInt::CarregarArquivo(const QString& AArquivo) {
    QFile f(AArquivo);
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        throw ERUVeDFeException(QStringLiteral("Arquivo: %1 não encontrado.").arg(AArquivo));
    QString t = talvex::dfe::decodeUtf8OrAnsi(f.readAll());
    // Removes one final line end at most. The two-character form is tested first, otherwise only
    // the line feed would go and a carriage return would remain.
    if (t.endsWith(QLatin1String("\r\n")))
        t.chop(2);
    else if (t.endsWith(QLatin1Char('\n')))
        t.chop(1);
    XmlRetorno = t;
}

bool TRetDistDFeInt::LerXMLFromFile(const QString& AArquivo, const QString& AtpDFe) {
    // Set before reading because the readers form element names from it. FDocumento still comes
    // from the constructor, so AtpDFe has to name the same family.
    FptpDFe = AtpDFe;
    CarregarArquivo(AArquivo);
    const bool ok = LerXml();
    if (FOwner && FOwner->Configuracoes().Arquivos->Salvar) {
        // Runs whatever LerXml returned, so entries read before a faulty one are still written.
        // NomeArq is assigned as the last step for an entry, so the faulty one has no name and is
        // skipped.
        for (int i = 0; i < FdocZip.Count(); ++i) {
            const TdocZipCollectionItem& item = FdocZip[i];
            if (!item.XML.isEmpty() && !item.NomeArq.isEmpty())
                FOwner->Gravar(item.NomeArq, item.XML.toUtf8());
        }
    }
    return ok;
}
