// The voiding and distribution services of the test authority.

#include "sefaz_nfe.h"

#include "fiscal/dfe/leitura_xml.h"
#include "platform/xml/xml_document.h"

#include <QDateTime>
#include <QRegularExpression>
#include <zlib.h>

namespace talvex::test {

namespace {

// Both sides use this text: the distribution service looks for it in the opening tag of the
// request and writes it as the namespace of its answers.
const QString kNsNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
const QString kWsdlNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe/wsdl/");

// The value is escaped here, so callers pass plain text; the name is written as is. An empty value
// still gives an empty pair of tags, so a caller that wants the element left out must test first,
// as is done for nProt.
QString elemento(const QString& nome, const QString& valor) {
    return QLatin1Char('<') + nome + QLatin1Char('>') + valor.toHtmlEscaped() + QStringLiteral("</") + nome +
           QLatin1Char('>');
}

// Local time is restated at a fixed offset of -03:00, whatever zone the machine runs in, as in
// "2026-03-10T13:31:02-03:00".
QString instante() {
    return QDateTime::currentDateTime().toOffsetFromUtc(-3 * 3600).toString(Qt::ISODate);
}

QByteArray gzip(const QByteArray& dados) {
    z_stream z{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of its own
    // wrapper.
    deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream and gives the worst-case size, so the single
    // deflate call with Z_FINISH can complete without a loop that grows the buffer.
    QByteArray saida(int(deflateBound(&z, uLong(dados.size())) + 32), Qt::Uninitialized);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(dados.constData()));
    z.avail_in = uInt(dados.size());
    z.next_out = reinterpret_cast<Bytef*>(saida.data());
    z.avail_out = uInt(saida.size());
    deflate(&z, Z_FINISH);
    // The buffer was neither filled nor sized to the result; bytes past total_out are garbage and
    // must be cut before the Base64 step.
    saida.truncate(qsizetype(z.total_out));
    deflateEnd(&z);
    return saida;
}

// Turns a reason into a SOAP fault with HTTP status 500. The reason is escaped here, so schema
// errors that quote tags can be passed in as plain text.
SefazResposta recusada(const QString& motivo) {
    SefazResposta r;
    r.status = 500;
    r.body = SefazSimulador::fault(QStringLiteral("Receiver"), motivo.toHtmlEscaped());
    return r;
}

// Holds the simulator's own answer to its schema before wrapping it in the envelope. A mismatch
// goes out as a fault with the validator's message, so a test fails on the cause and not on a
// malformed answer. An empty schema skips the check.
SefazResposta respostaConferida(const QString& schema, const QString& mensagem, const QString& wsdl,
                                const QString& resultado = QStringLiteral("nfeResultMsg")) {
    const QString erro = schema.isEmpty() ? QString() : SefazSimulador::validar(schema, mensagem);
    if (!erro.isEmpty())
        return recusada(QStringLiteral("resposta do simulador fora do schema: ") + erro);
    SefazResposta r;
    r.body = SefazSimulador::envelope(wsdl, mensagem, resultado);
    return r;
}

} // namespace

void SefazNFe::registrarInutilizacaoEDistribuicao() {
    // The request schema depends on the state (Mato Grosso's admits a CPF): checked by the answer builder.
    FSim.configurar(sefaz_nfe::Inutilizacao, {QString(), QStringLiteral("infInut")});
    // The handler keeps a pointer to this object, so the route must be released before the object
    // goes away.
    FSim.gerar(sefaz_nfe::Inutilizacao,
               [this](const SefazRequisicao& r) { return responderInutilizacao(r); });
    FSim.configurar(sefaz_nfe::Distribuicao,
                    {FPasta + QStringLiteral("distDFeInt_v{versao}.xsd"), QString()});
    FSim.gerar(sefaz_nfe::Distribuicao, [this](const SefazRequisicao& r) {
        // Familia is filled by position: namespace, service address, result element, key element,
        // key group, answer schema. Reordering the struct's QString fields would still compile and
        // mix them up. The %1 of the schema is replaced by the request's version in responder.
        return FDistribuicao.responder(r, {kNsNFe, kWsdlNFe + QStringLiteral("NFeDistribuicaoDFe"),
                                           QStringLiteral("nfeDistDFeInteresseResult"),
                                           QStringLiteral("chNFe"), QStringLiteral("consChNFe"),
                                           FPasta + QStringLiteral("retDistDFeInt_v%1.xsd")});
    });
}

// The list is copied under the lock, so a test can walk it while further requests arrive.
std::vector<SefazNFe::InutilizacaoRecebida> SefazNFe::inutilizacoesRecebidas() const {
    std::lock_guard g(FMutex);
    return FInutilizacoes;
}

void SefazNFe::recusarInutilizacao(int AcStat, const QString& AxMotivo) {
    std::lock_guard g(FMutex);
    // Holds one refusal: a second call before the next request replaces the first. Code 0 stands
    // for none set.
    FRecusaInutilizacao = {AcStat, AxMotivo};
}

SefazResposta SefazNFe::responderInutilizacao(const SefazRequisicao& r) {
    TRUVeXmlDocument doc;
    doc.LoadFromXml(r.dados);
    const TRUVeXmlNode* raiz = doc.Root();
    const TRUVeXmlNode* inf = talvex::dfe::filho(raiz, "infInut");
    const QString versao = talvex::dfe::atributo(raiz, "versao");
    const QString cUF = talvex::dfe::texto(inf, "cUF");
    // State 51 takes the MT_ schema: version 4.00 is checked against MT_inutNFe_v4.00.xsd, other
    // states against inutNFe_v4.00.xsd.
    const bool mt = cUF == QLatin1String("51");
    const QString erroSchema = SefazSimulador::validar(
        FPasta + (mt ? QStringLiteral("MT_inutNFe_v%1.xsd") : QStringLiteral("inutNFe_v%1.xsd")).arg(versao),
        r.dados);
    // A request that fails its schema leaves here, before it can use up a refusal set for the next
    // request or enter the received list.
    if (!erroSchema.isEmpty())
        return recusada(QStringLiteral("Rejeição: Falha no Schema XML: ") + erroSchema);

    const QString ano = talvex::dfe::texto(inf, "ano"), cnpj = talvex::dfe::texto(inf, "CNPJ"),
                  cpf = talvex::dfe::texto(inf, "CPF"), mod = talvex::dfe::texto(inf, "mod"),
                  serie = talvex::dfe::texto(inf, "serie"), ini = talvex::dfe::texto(inf, "nNFIni"),
                  fin = talvex::dfe::texto(inf, "nNFFin"), id = talvex::dfe::atributo(inf, "Id");
    const QString documento = cnpj.isEmpty() ? cpf : cnpj;

    int cStat = 102;
    QString xMotivo = QStringLiteral("Inutilização de número homologado"), nProt;
    // The Id must say what the request says: state, year, issuer, model, series and range.
    const QString esperado =
        QStringLiteral("ID") + cUF + ano + (cpf.isEmpty() ? cnpj : QStringLiteral("000") + cpf) + mod +
        serie.rightJustified(3, QLatin1Char('0')) + ini.rightJustified(9, QLatin1Char('0')) +
        fin.rightJustified(9, QLatin1Char('0'));
    {
        // One lock covers the look-up, the registration and the record, so two simultaneous
        // requests for the same range cannot both be granted.
        std::lock_guard g(FMutex);
        if (FRecusaInutilizacao.first != 0) {
            cStat = FRecusaInutilizacao.first;
            xMotivo = FRecusaInutilizacao.second;
            FRecusaInutilizacao = {0, QString()};
        } else if (id != esperado) {
            // For state 35, year 26, model 55, series 1 and numbers 10 to 12, the expected Id is
            // ID, 35, 26, the CNPJ, 55, 001, 000000010, 000000012. A CPF gets three leading zeros
            // to fill the 14 places of a CNPJ.
            cStat = 226;
            xMotivo = QStringLiteral("Rejeição: Código da UF do Emitente diverge da UF autorizadora");
        } else if (ini.toLongLong() > fin.toLongLong()) {
            cStat = 243;
            xMotivo = QStringLiteral("Rejeição: XML Mal Formado");
        } else {
            // The year is not part of the key: a number voided under one year counts as voided
            // under another for the same issuer, model and series.
            const QString base =
                documento + QLatin1Char('/') + mod + QLatin1Char('/') + serie + QLatin1Char('/');
            // The cStat test ends the loop at the first number already voided. With 10 to 12
            // voided, a request for 12 to 15 stops at 12 and answers 563 with the protocol of the
            // earlier range.
            for (qint64 n = ini.toLongLong(); n <= fin.toLongLong() && cStat == 102; ++n) {
                const auto i = FFaixasInutilizadas.find(base + QString::number(n));
                if (i != FFaixasInutilizadas.end()) {
                    cStat = 563;
                    xMotivo = QStringLiteral(
                        "Rejeição: Já existe pedido de Inutilização com a mesma faixa de inutilização");
                    nProt = i->second.first;
                }
            }
            if (cStat == 102) {
                // Called with FMutex held; the mutex is not recursive, so novoProtocolo must not
                // lock it again.
                nProt = novoProtocolo(cUF.toInt());
                // Numbers are registered in a second pass, after the whole range proved free, so a
                // refused range leaves nothing behind. They share one protocol.
                for (qint64 n = ini.toLongLong(); n <= fin.toLongLong(); ++n)
                    FFaixasInutilizadas[base + QString::number(n)] = {nProt, id};
            }
        }
        // Refused requests are recorded too, with the code they were answered.
        FInutilizacoes.push_back({id, r.dados, cStat});
    }

    QString ret =
        QStringLiteral("<retInutNFe xmlns=\"") + kNsNFe + QStringLiteral("\" versao=\"") + versao +
        QStringLiteral("\"><infInut") +
        (cStat == 102 ? QStringLiteral(" Id=\"ID") + nProt + QStringLiteral("\">") : QStringLiteral(">")) +
        elemento(QStringLiteral("tpAmb"), talvex::dfe::texto(inf, "tpAmb")) +
        elemento(QStringLiteral("verAplic"), QStringLiteral("SIM_INU_") + versao) +
        elemento(QStringLiteral("cStat"), QString::number(cStat)) +
        elemento(QStringLiteral("xMotivo"), xMotivo) + elemento(QStringLiteral("cUF"), cUF);
    // The range is echoed for a grant and for a duplicate; the other codes go straight from cUF to
    // the time.
    if (cStat == 102 || cStat == 563)
        ret +=
            elemento(QStringLiteral("ano"), ano) +
            (cnpj.isEmpty() ? elemento(QStringLiteral("CPF"), cpf) : elemento(QStringLiteral("CNPJ"), cnpj)) +
            elemento(QStringLiteral("mod"), mod) + elemento(QStringLiteral("serie"), serie) +
            elemento(QStringLiteral("nNFIni"), ini) + elemento(QStringLiteral("nNFFin"), fin);
    // Inside this member function the name finds SefazNFe::instante, not the function of the same
    // name at the top of the file.
    ret += elemento(QStringLiteral("dhRecbto"), instante());
    if (!nProt.isEmpty())
        ret += elemento(QStringLiteral("nProt"), nProt);
    ret += QStringLiteral("</infInut></retInutNFe>");
    // No answer layout admits the CPF of Mato Grosso's issuers: those answers are not held to a schema.
    return respostaConferida(cnpj.isEmpty() ? QString()
                                            : FPasta + QStringLiteral("retInutNFe_v%1.xsd").arg(versao),
                             ret, kWsdlNFe + QStringLiteral("NFeInutilizacao4"));
}

void SefazDistribuicao::distribuir(const QString& ACNPJCPF, const QString& ASchema, const QByteArray& AXml) {
    std::lock_guard g(FMutex);
    std::vector<Distribuido>& lista = FDistribuidos[ACNPJCPF];
    // The NSU is the list's size plus one in 15 digits, so the first document gets
    // 000000000000001. Nothing is removed from a list, which keeps it in ascending order. The
    // unpacked text is kept beside the Base64 for searches by key.
    lista.push_back({QStringLiteral("%1").arg(lista.size() + 1, 15, 10, QLatin1Char('0')), ASchema,
                     QString::fromLatin1(gzip(AXml).toBase64()), QString::fromUtf8(AXml)});
}

void SefazDistribuicao::distribuirBruto(const QString& ACNPJCPF, const QString& ASchema,
                                        const QString& ABase64) {
    std::lock_guard g(FMutex);
    std::vector<Distribuido>& lista = FDistribuidos[ACNPJCPF];
    // The text stays empty, so a query by key does not find this entry; queries by NSU or after an
    // NSU do.
    lista.push_back(
        {QStringLiteral("%1").arg(lista.size() + 1, 15, 10, QLatin1Char('0')), ASchema, ABase64, QString()});
}

SefazResposta SefazDistribuicao::responder(const SefazRequisicao& r, const Familia& f) {
    TRUVeXmlDocument doc;
    doc.LoadFromXml(r.dados);
    const TRUVeXmlNode* raiz = doc.Root();
    // Without a package for the request (the CT-e's), the request is held to its shape here.
    const QString abertura = r.dados.left(r.dados.indexOf(QLatin1Char('>')));
    // The namespace is sought in the raw text up to the first closing bracket, so the message must
    // start with the element itself, with no XML declaration before it, and declare the namespace
    // in double quotes.
    if (!raiz || raiz->LocalName() != QLatin1String("distDFeInt") ||
        !abertura.contains(QStringLiteral("xmlns=\"") + f.ns + QLatin1Char('"')))
        return recusada(QStringLiteral("Rejeição: a mensagem não é um distDFeInt do leiaute"));
    const QString versao = talvex::dfe::atributo(raiz, "versao");
    const QString interessado = talvex::dfe::cnpjCpf(raiz);
    const TRUVeXmlNode* dist = talvex::dfe::filho(raiz, "distNSU");
    const TRUVeXmlNode* cons = talvex::dfe::filho(raiz, "consNSU");
    const TRUVeXmlNode* porChave = talvex::dfe::filho(raiz, f.grupoChave);
    const QString ultNSU = talvex::dfe::texto(dist, "ultNSU");
    const QString nsu = talvex::dfe::texto(cons, "NSU");
    const QString chave = talvex::dfe::texto(porChave, f.tagChave);
    static const QRegularExpression quinze(QStringLiteral("^[0-9]{15}$")),
        chave44(QStringLiteral("^[0-9]{44}$"));
    static const QRegularExpression documento(QStringLiteral("^([0-9]{11}|[0-9]{14})$"));
    // Without a schema these rules stand in for it: version 1.00, exactly one of the three query
    // groups, an 11 or 14 digit party, 15 digit NSUs and a 44 digit key.
    if (f.schemaResposta.isEmpty() &&
        (versao != QLatin1String("1.00") || int(bool(dist)) + int(bool(cons)) + int(bool(porChave)) != 1 ||
         !documento.match(interessado).hasMatch() || (dist && !quinze.match(ultNSU).hasMatch()) ||
         (cons && !quinze.match(nsu).hasMatch()) || (porChave && !chave44.match(chave).hasMatch())))
        return recusada(QStringLiteral("Rejeição: Falha no Schema XML do distDFeInt"));

    std::vector<Distribuido> escolhidos;
    QString maxNSU = QStringLiteral("000000000000000");
    {
        std::lock_guard g(FMutex);
        // An unknown party gets an empty list here. The reference is used under the lock only; the
        // chosen documents are copied out.
        const std::vector<Distribuido>& lista = FDistribuidos[interessado];
        if (!lista.empty())
            maxNSU = lista.back().nsu;
        for (const Distribuido& d : lista) {
            // NSUs are compared as text, which matches numeric order only because both sides have
            // 15 digits with leading zeros.
            const bool escolhe = !nsu.isEmpty()     ? d.nsu == nsu
                                 : !chave.isEmpty() ? d.texto.contains(chave)
                                                    : d.nsu > ultNSU;
            // The list is ascending, so the cap keeps the 50 oldest matches and the rest wait for
            // the next request.
            if (escolhe && escolhidos.size() < 50)
                escolhidos.push_back(d);
        }
    }
    QString ultimo = nsu.isEmpty() && chave.isEmpty() ? ultNSU : maxNSU;
    // ultNSU moves to the last document handed out, so the caller can go on from there. With 120
    // documents and a request after zero, the answer has ultNSU 50 and maxNSU 120; two more
    // requests bring 50 and 20. When nothing is found, the caller's own value comes back.
    if (!escolhidos.empty() && nsu.isEmpty() && chave.isEmpty())
        ultimo = escolhidos.back().nsu;
    QString ret = QStringLiteral("<retDistDFeInt xmlns=\"") + f.ns + QStringLiteral("\" versao=\"") + versao +
                  QStringLiteral("\">") +
                  elemento(QStringLiteral("tpAmb"), talvex::dfe::texto(raiz, "tpAmb")) +
                  elemento(QStringLiteral("verAplic"), QStringLiteral("SIM_DIST_") + versao) +
                  elemento(QStringLiteral("cStat"),
                           escolhidos.empty() ? QStringLiteral("137") : QStringLiteral("138")) +
                  elemento(QStringLiteral("xMotivo"), escolhidos.empty()
                                                          ? QStringLiteral("Nenhum documento localizado")
                                                          : QStringLiteral("Documento(s) localizado(s)")) +
                  elemento(QStringLiteral("dhResp"), instante()) +
                  elemento(QStringLiteral("ultNSU"), ultimo) + elemento(QStringLiteral("maxNSU"), maxNSU);
    if (!escolhidos.empty()) {
        ret += QStringLiteral("<loteDistDFeInt>");
        // The Base64 text goes in unescaped, so what distribuirBruto was given reaches the caller
        // unchanged, and markup in it would become part of the answer.
        for (const Distribuido& d : escolhidos)
            ret += QStringLiteral("<docZip NSU=\"") + d.nsu + QStringLiteral("\" schema=\"") +
                   d.schema.toHtmlEscaped() + QStringLiteral("\">") + d.base64 + QStringLiteral("</docZip>");
        ret += QStringLiteral("</loteDistDFeInt>");
    }
    ret += QStringLiteral("</retDistDFeInt>");
    return respostaConferida(f.schemaResposta.isEmpty() ? QString() : f.schemaResposta.arg(versao), ret,
                             f.wsdl, f.resultado);
}

} // namespace talvex::test
