/*
 * Answers the requests of a national NFS-e client in tests by registering one handler per route on
 * the simulator it is given. A DPS accepted by emitir becomes a note stored in FNFSePorChave, with
 * its DPS identifier pointing to the key in FChavePorDps; the note, DPS, DANFSE and distribution
 * routes answer from those maps. Events go to FEventos under the key in their address, so a note
 * must be issued first for its events to show up in the distribution. That shared state is read
 * and written under FMutex, while parametros keeps none and builds its answer from the address
 * alone.
 */
#include "nfse_nacional_simulado.h"

#include "fiscal/dfe/compactacao.h"
#include "sefaz_server.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <regex>

namespace talvex::test {

namespace {

const char* const kNs = "http://www.sped.fazenda.gov.br/nfse";
// One fixed processing time, so that answers to the same requests come out the same in each run.
const char* const kProcessado = "2026-03-05T10:21:00.125-03:00";

// The base of the JSON answers, refusals included: success is 200 unless the caller says
// otherwise, and the two routes that create something pass 201.
NFSeResposta json(const QJsonObject& o, int status = 200) {
    NFSeResposta r;
    r.status = status;
    r.contentType = "application/json; charset=utf-8";
    r.body = QJsonDocument(o).toJson(QJsonDocument::Compact).toStdString();
    return r;
}

// The API's refusal: one error object under "erros".
NFSeResposta erro(const QString& codigo, const QString& descricao, int status) {
    // Complemento is sent as an empty string and not left out, so a reader meets the member with
    // nothing in it.
    QJsonObject e{{QStringLiteral("Codigo"), codigo},
                  {QStringLiteral("Descricao"), descricao},
                  {QStringLiteral("Complemento"), QString()}};
    return json({{QStringLiteral("tipoAmbiente"), 2},
                 {QStringLiteral("versaoAplicativo"), QStringLiteral("SefinNacional_1.0.0")},
                 {QStringLiteral("dataHoraProcessamento"), QString::fromLatin1(kProcessado)},
                 {QStringLiteral("erros"), QJsonArray{e}}},
                status);
}

QString versaoDe(const QString& xml) {
    // Anchored at the first character, so only the root element's version counts: a text starting
    // with <DPS xmlns="..." versao="1.00"> gives "1.00". An XML declaration in front, or a root
    // without the attribute, gives an empty string.
    static const QRegularExpression v(QStringLiteral("^<\\w+[^>]*\\sversao=\"([0-9.]+)\""));
    return v.match(xml).captured(1);
}

QString entre(const QString& xml, const QString& tag) {
    // Takes the first element of that name holding plain text, with or without attributes. One
    // with child elements does not match, and no match gives an empty string. The tag goes into
    // the pattern unescaped, so it must be a plain name.
    const QRegularExpression e(QStringLiteral("<%1(?:\\s[^>]*)?>([^<]*)</%1>").arg(tag));
    return e.match(xml).captured(1);
}

// The groups of a whole-path match; missing groups are empty.
std::vector<std::string> casar(const std::string& path, const char* padrao) {
    std::smatch m;
    std::vector<std::string> r;
    if (std::regex_match(path, m, std::regex(padrao)))
        for (const auto& g : m)
            r.push_back(g.str());
    // Callers index the groups without looking at the size, up to [5] in the events route. Padding
    // to eight keeps those reads in range even when the path did not match at all.
    r.resize(8);
    return r;
}

} // namespace

// The gzip is done once and only the Base64 is repeated: AVezes 2 gives the Base64 of the Base64
// text, which a reader must decode twice before unzipping. Base64 is plain ASCII, so the Latin-1
// conversion loses nothing.
QString NFSeNacionalSimulado::compactar(const QByteArray& ATexto, int AVezes) {
    QByteArray b = DFeCompactarGzip(ATexto);
    for (int i = 0; i < AVezes; ++i)
        b = b.toBase64();
    return QString::fromLatin1(b);
}

QByteArray NFSeNacionalSimulado::pdf() {
    // Bytes no text code page keeps: a reading that decodes them loses them.
    return QByteArrayLiteral("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj<</Type/Catalog>>endobj\n") +
           QByteArray("\x00\x81\x8d\x90\x9d\xff", 6) + QByteArrayLiteral("\ntrailer<<>>\n%%EOF\n");
}

QString NFSeNacionalSimulado::evento(const QString& id, const QString& pedido, const QString& versao) {
    // The five values go in through a single arg call, which fills the places in one pass: a "%2"
    // inside the request stays as it is, where chained calls would replace it. The request is
    // embedded as received, so it must start at its root element, without an XML declaration.
    return QStringLiteral("<evento xmlns=\"%1\" versao=\"%2\"><infEvento Id=\"EVT%3\"><verAplic>SefinNac_1.0"
                          "</verAplic><ambGer>2</ambGer><nSeqEvento>1</nSeqEvento><dhProc>%4</dhProc><nDFe>1"
                          "</nDFe>%5</infEvento></evento>")
        .arg(QLatin1String(kNs), versao, id, QStringLiteral("2026-03-06T09:00:00-03:00"), pedido);
}

// The handlers capture this and FSim is kept by reference. The simulator must therefore outlive
// this object, and this object must stay alive as long as requests can still reach its routes.
NFSeNacionalSimulado::NFSeNacionalSimulado(NFSeSimulador& s, const QString& schemas, const QString& modelo,
                                           const QString& ca)
    : FSim(s), FSchemas(schemas), FCa(ca) {
    QFile f(modelo);
    if (f.open(QIODevice::ReadOnly))
        FModelo = QString::fromUtf8(f.readAll());
    // Tells the simulator where the XML sits in the JSON body, so the handler finds it unpacked in
    // r.dados.
    NFSeServico dps;
    dps.tipo = NFSeTipoServico::Json;
    dps.campoJson = QStringLiteral("dpsXmlGZipB64");
    dps.jsonCompactado = true;
    FSim.rota("POST", "/SefinNacional/nfse", dps, [this](NFSeRequisicao& r) { return emitir(r); });
    // An event request differs from a DPS only in the name of its JSON member, so the rest of the
    // description is copied.
    NFSeServico ev = dps;
    ev.campoJson = QStringLiteral("pedidoRegistroEventoXmlGZipB64");
    // The route pattern only selects the handler. The handler matches the path again with a group
    // around the key to get its value.
    FSim.rota("POST", "/SefinNacional/nfse/[^/]+/eventos", ev, [this](NFSeRequisicao& r) {
        return registrarEvento(
            r, QString::fromStdString(casar(r.path, "/SefinNacional/nfse/([^/]+)/eventos")[1]));
    });
    // Serves three depths of address: all events of a note, those of one type, and one by type and
    // sequence. For ".../eventos/101101/1", group 3 is "101101" and group 5 is "1"; groups 2 and 4
    // are the same parts with their slash. Parts not given arrive empty and filter nothing.
    FSim.rota("GET", "/SefinNacional/nfse/[^/]+/eventos(/[0-9]+(/[0-9]+)?)?", {}, [this](NFSeRequisicao& r) {
        const auto m = casar(r.path, "/SefinNacional/nfse/([^/]+)/eventos(/([0-9]+)(/([0-9]+))?)?");
        return consultarEventos(r, QString::fromStdString(m[1]), QString::fromStdString(m[3]),
                                QString::fromStdString(m[5]));
    });
    // A single segment after nfse/, so the longer event addresses do not fall into this route.
    FSim.rota("GET", "/SefinNacional/nfse/[^/]+", {}, [this](NFSeRequisicao& r) {
        const QString k = QString::fromStdString(casar(r.path, "/SefinNacional/nfse/([^/]+)")[1]);
        std::lock_guard g(FMutex);
        if (!FNFSePorChave.contains(k))
            return erro(QStringLiteral("E2221"), QStringLiteral("NFS-e não encontrada."), 404);
        return json({{QStringLiteral("tipoAmbiente"), 2},
                     {QStringLiteral("dataHoraProcessamento"), QString::fromLatin1(kProcessado)},
                     {QStringLiteral("chaveAcesso"), k},
                     {QStringLiteral("nfseXmlGZipB64"), compactar(FNFSePorChave.value(k).toUtf8())}});
    });
    // Gives only the key the DPS received, not the note; the client asks for the note with that
    // key in a second request.
    FSim.rota("GET", "/SefinNacional/dps/[^/]+", {}, [this](NFSeRequisicao& r) {
        const QString id = QString::fromStdString(casar(r.path, "/SefinNacional/dps/([^/]+)")[1]);
        std::lock_guard g(FMutex);
        if (!FChavePorDps.contains(id))
            return erro(QStringLiteral("E2220"), QStringLiteral("DPS não encontrada."), 404);
        return json({{QStringLiteral("dataHoraProcessamento"), QString::fromLatin1(kProcessado)},
                     {QStringLiteral("idDps"), id},
                     {QStringLiteral("chaveAcesso"), FChavePorDps.value(id)}});
    });
    // The number in the address is the last NSU the client already holds, and the answer starts
    // after it. The empty key means no restriction to one note.
    FSim.rota("GET", "/contribuintes/DFe/[0-9]+", {}, [this](NFSeRequisicao& r) {
        return distribuir(r, QString(), std::stoi(casar(r.path, "/contribuintes/DFe/([0-9]+)")[1]));
    });
    // The same distribution narrowed to one note. The NSU of 0 plays no part here, since a given
    // key lets its documents through whatever their number.
    FSim.rota("GET", "/contribuintes/NFSe/[^/]+/Eventos", {}, [this](NFSeRequisicao& r) {
        return distribuir(r, QString::fromStdString(casar(r.path, "/contribuintes/NFSe/([^/]+)/Eventos")[1]),
                          0);
    });
    // The pattern takes any depth below the base, because the parameter queries differ in their
    // number of segments; parametros tells them apart.
    FSim.rota("GET", "/adn/parametrizacao/.*", {}, [this](NFSeRequisicao& r) { return parametros(r); });
    FSim.rota("GET", "/adn/danfse/[^/]+", {}, [this](NFSeRequisicao& r) {
        const QString k = QString::fromStdString(casar(r.path, "/adn/danfse/([^/]+)")[1]);
        std::lock_guard g(FMutex);
        // Here an unknown key is refused with a problem+json body and not with the "erros" list of
        // the other routes, so a client has to understand both forms.
        if (!FNFSePorChave.contains(k)) {
            NFSeResposta n;
            n.status = 404;
            n.contentType = "application/problem+json; charset=utf-8";
            n.body =
                R"({"type":"https://tools.ietf.org/html/rfc7231#section-6.5.4","title":"Not Found","status":404,"traceId":"00-1-2-00"})";
            return n;
        }
        NFSeResposta p;
        p.contentType = "application/pdf";
        p.body = pdf().toStdString();
        return p;
    });
}

// The three bases have no trailing slash: the client adds the rest, such as "/nfse" or "/danfse/"
// and a key.
QString NFSeNacionalSimulado::urlSefin() const {
    return FSim.url(QStringLiteral("/SefinNacional"));
}
QString NFSeNacionalSimulado::urlAdn() const {
    return FSim.url(QStringLiteral("/contribuintes"));
}
QString NFSeNacionalSimulado::urlParam() const {
    return FSim.url(QStringLiteral("/adn"));
}
// Returns a copy taken under the lock, since a request may be changing the value meanwhile. Empty
// until a first DPS is accepted.
QString NFSeNacionalSimulado::ultimaChave() const {
    std::lock_guard g(FMutex);
    return FUltimaChave;
}
QString NFSeNacionalSimulado::ultimoIdDps() const {
    std::lock_guard g(FMutex);
    return FUltimoIdDps;
}

// Checks in the order version, schema, signature, and keeps the first failure. An error already in
// r.erro skips them all, and since r is a reference the caller can read the reason afterwards. A
// refused DPS uses up no number and leaves the stored state untouched.
NFSeResposta NFSeNacionalSimulado::emitir(NFSeRequisicao& r) {
    const QString v = versaoDe(r.dados);
    // The version picks the schema folder and file, "1.00" leading to v1.00/DPS_v1.00.xsd, so it
    // has to be known before validation.
    if (r.erro.isEmpty() && v.isEmpty())
        r.erro = QStringLiteral("DPS sem versao");
    if (r.erro.isEmpty())
        r.erro = SefazSimulador::validar(FSchemas + QStringLiteral("/v%1/DPS_v%1.xsd").arg(v), r.dados);
    if (r.erro.isEmpty())
        r.erro = verificarAssinaturas(r.dados, QStringLiteral("infDPS"), QString::fromLatin1(kNs), FCa);
    if (!r.erro.isEmpty())
        return erro(QStringLiteral("E1235"), QStringLiteral("Falha no esquema XML da DPS: ") + r.erro, 400);
    // The identifier is "DPS" and 42 digits, 45 characters in all, and is the key under which the
    // DPS query later finds the note.
    static const QRegularExpression idDps(QStringLiteral("<infDPS Id=\"(DPS[0-9]{42})\""));
    const QString id = idDps.match(r.dados).captured(1);
    // Taken only after the checks, so slow validations do not hold up other requests. From here to
    // the end, number, key and maps change as one step.
    std::lock_guard g(FMutex);
    ++FNumero;
    // 22 fixed digits and the number padded with zeros to 28 make a key of 50 digits; the first
    // note ends in 27 zeros and a 1. The padding makes the alphabetical order of the keys the
    // order of issue, which the distribution relies on when it walks the map.
    const QString chave = QStringLiteral("3550308212345678000195%1").arg(FNumero, 28, 10, QLatin1Char('0'));
    // The model's issued note around the DPS received, under the new number, key and processing time.
    QString n = FModelo;
    // With the declaration and outer blanks gone the text begins at <NFSe, which the anchored
    // replacement of the version further down needs.
    n.remove(QRegularExpression(QStringLiteral("^<\\?xml[^>]*\\?>\\s*")));
    n = n.trimmed();
    const qsizetype ini = n.indexOf(QLatin1String("<DPS ")), fimDps = n.indexOf(QLatin1String("</DPS>"));
    // The 6 is the length of "</DPS>", so the closing tag is replaced too: with ini 1000 and
    // fimDps 5000, 4006 characters give way to the DPS received. It goes in unchanged, as its
    // signature covers those characters.
    n.replace(ini, fimDps + 6 - ini, r.dados);
    // The system's own signature is not made here: the note goes without one.
    const qsizetype fimInf = n.indexOf(QLatin1String("</infNFSe>")) + 10;
    n = n.left(fimInf) + QStringLiteral("</NFSe>");
    // The visible number starts at 1001 for the first note and rises with the key.
    n.replace(QRegularExpression(QStringLiteral("<nNFSe>[0-9]+</nNFSe>")),
              QStringLiteral("<nNFSe>%1</nNFSe>").arg(FNumero + 1000));
    n.replace(QRegularExpression(QStringLiteral("<dhProc>[^<]+</dhProc>")),
              QStringLiteral("<dhProc>2026-03-05T10:21:00-02:00</dhProc>"));
    n.replace(QRegularExpression(QStringLiteral("Id=\"NFS[0-9]+\"")),
              QStringLiteral("Id=\"NFS%1\"").arg(chave));
    // The note's issuer is the DPS's provider, as the API fills it from its registry: the model's issuer
    // would be another taxpayer's note.
    static const QRegularExpression prestDoc(QStringLiteral("<prest>\\s*<(CNPJ|CPF)>([0-9]+)</\\1>"));
    // The lookahead stops the search at </prest>, so a DPS whose provider has no name does not
    // lend another party's name. In that case the model's issuer name stays.
    static const QRegularExpression prestNome(
        QStringLiteral("<prest>(?:(?!</prest>).)*<xNome>([^<]*)</xNome>"),
        QRegularExpression::DotMatchesEverythingOption);
    if (const auto doc = prestDoc.match(r.dados); doc.hasMatch()) {
        n.replace(QRegularExpression(QStringLiteral("<emit>\\s*<(CNPJ|CPF)>[0-9]+</\\1>")),
                  QStringLiteral("<emit><%1>%2</%1>").arg(doc.captured(1), doc.captured(2)));
        // Only the text between the two captured parts changes. Backslashes are taken out of the
        // name because the replacement text would read one followed by a digit as a reference to a
        // group.
        const QString nome = prestNome.match(r.dados).captured(1);
        if (!nome.isEmpty())
            n.replace(QRegularExpression(QStringLiteral("(<emit>(?:(?!</emit>).)*<xNome>)[^<]*(</xNome>)"),
                                         QRegularExpression::DotMatchesEverythingOption),
                      QStringLiteral("\\1") + QString(nome).replace(QLatin1Char('\\'), QString()) +
                          QStringLiteral("\\2"));
    }
    // The note takes the version of the DPS, whatever the model's own is, so one model serves each
    // version.
    n.replace(QRegularExpression(QStringLiteral("^<NFSe xmlns=\"([^\"]+)\" versao=\"[0-9.]+\"")),
              QStringLiteral("<NFSe xmlns=\"\\1\" versao=\"%1\"").arg(v));
    // Stored once the note is complete. The same DPS sent again is issued again: its identifier
    // then leads to the newer key, while both notes remain reachable by their own.
    FUltimaChave = chave;
    FUltimoIdDps = id;
    FChavePorDps.insert(id, chave);
    FNFSePorChave.insert(chave, n);
    // A successful answer carries an alert as well, so a client must not take the presence of
    // messages for a refusal.
    return json({{QStringLiteral("tipoAmbiente"), 2},
                 {QStringLiteral("versaoAplicativo"), QStringLiteral("SefinNacional_1.0.0")},
                 {QStringLiteral("dataHoraProcessamento"), QString::fromLatin1(kProcessado)},
                 {QStringLiteral("idDps"), id},
                 {QStringLiteral("chaveAcesso"), chave},
                 {QStringLiteral("nfseXmlGZipB64"), compactar(n.toUtf8())},
                 {QStringLiteral("alertas"),
                  QJsonArray{QJsonObject{{QStringLiteral("codigo"), QStringLiteral("A0001")},
                                         {QStringLiteral("descricao"), QStringLiteral("Alerta de teste")}}}}},
                201);
}

// Validates schema, then signature, then key, keeping the first failure as emitir does. The key
// need not belong to an issued note: such an event is stored and can be queried, but the
// distribution, which goes through the notes, does not list it.
NFSeResposta NFSeNacionalSimulado::registrarEvento(NFSeRequisicao& r, const QString& chave) {
    const QString v = versaoDe(r.dados);
    if (r.erro.isEmpty())
        r.erro =
            SefazSimulador::validar(FSchemas + QStringLiteral("/v%1/pedRegEvento_v%1.xsd").arg(v), r.dados);
    if (r.erro.isEmpty())
        r.erro = verificarAssinaturas(r.dados, QStringLiteral("infPedReg"), QString::fromLatin1(kNs), FCa);
    // The signed request names its note itself, and that must be the note in the address;
    // otherwise the event would be filed under a key it does not speak of.
    if (r.erro.isEmpty() && entre(r.dados, QStringLiteral("chNFSe")) != chave)
        r.erro = QStringLiteral("chNFSe difere da chave do endereço");
    if (!r.erro.isEmpty())
        return erro(QStringLiteral("E1800"), QStringLiteral("Pedido de evento rejeitado: ") + r.erro, 400);
    static const QRegularExpression idPed(QStringLiteral("Id=\"PRE([0-9]+)\""));
    QString id = idPed.match(r.dados).captured(1);
    // An identifier of 56 digits is the 50 of the key and 6 of the event type. It gets the
    // sequence 001 to reach the 59 digits of the event's own Id; other lengths stay as they are.
    if (id.size() == 56)
        id += QStringLiteral("001");
    const QString xml = evento(id, r.dados, v);
    std::lock_guard g(FMutex);
    QList<Evento>& lista = FEventos[chave];
    // The type is read after the 50 digits of the key: a key followed by "101101001" gives
    // "101101". The sequence counts all events of the note regardless of type, so the second one
    // stored is 2 even when its type is new.
    lista.append({id.mid(50, 6), xml, int(lista.size()) + 1});
    return json({{QStringLiteral("tipoAmbiente"), 2},
                 {QStringLiteral("dataHoraProcessamento"), QString::fromLatin1(kProcessado)},
                 {QStringLiteral("eventoXmlGZipB64"), compactar(xml.toUtf8())}},
                201);
}

NFSeResposta NFSeNacionalSimulado::consultarEventos(const NFSeRequisicao&, const QString& chave,
                                                    const QString& tipo, const QString& seq) {
    std::lock_guard g(FMutex);
    QJsonArray eventos;
    // value() gives an empty list for an unknown key without creating an entry, so a query leaves
    // the map as it was and ends in the 404 below.
    for (const Evento& e : FEventos.value(chave)) {
        if (!tipo.isEmpty() && e.tipo != tipo)
            continue;
        if (!seq.isEmpty() && e.seq != seq.toInt())
            continue;
        // One event by its sequence comes with its document Base64 twice over.
        eventos.append(
            QJsonObject{{QStringLiteral("chaveAcesso"), chave},
                        {QStringLiteral("tipoEvento"), e.tipo},
                        {QStringLiteral("arquivoXml"), compactar(e.xml.toUtf8(), seq.isEmpty() ? 1 : 2)}});
    }
    if (eventos.isEmpty())
        return erro(QStringLiteral("E2230"), QStringLiteral("Nenhum evento encontrado."), 404);
    return json({{QStringLiteral("dataHoraProcessamento"), QString::fromLatin1(kProcessado)},
                 {QStringLiteral("eventos"), eventos}});
}

// Numbers the documents while walking the notes in key order, each note followed by its events. A
// note with one event and then a second note are 1, 2 and 3, so nsu 1 returns 2 and 3. With a key
// given the count covers that note only and its documents all go out.
NFSeResposta NFSeNacionalSimulado::distribuir(const NFSeRequisicao&, const QString& chave, int nsu) {
    std::lock_guard g(FMutex);
    QJsonArray lote;
    int n = 0;
    for (auto it = FNFSePorChave.cbegin(); it != FNFSePorChave.cend(); ++it) {
        if (!chave.isEmpty() && it.key() != chave)
            continue;
        // The increment stands first in the condition so that documents the client already has are
        // counted too; otherwise the later ones would get wrong numbers.
        if (++n > nsu || !chave.isEmpty())
            lote.append(QJsonObject{{QStringLiteral("NSU"), n},
                                    {QStringLiteral("ChaveAcesso"), it.key()},
                                    {QStringLiteral("TipoDocumento"), QStringLiteral("NFSE")},
                                    {QStringLiteral("ArquivoXml"), compactar(it.value().toUtf8())}});
        for (const Evento& e : FEventos.value(it.key()))
            if (++n > nsu || !chave.isEmpty())
                lote.append(QJsonObject{{QStringLiteral("NSU"), n},
                                        {QStringLiteral("ChaveAcesso"), it.key()},
                                        {QStringLiteral("TipoDocumento"), QStringLiteral("EVENTO")},
                                        {QStringLiteral("TipoEvento"), QStringLiteral("CANCELAMENTO")},
                                        {QStringLiteral("ArquivoXml"), compactar(e.xml.toUtf8())}});
    }
    // Having nothing new is no error here: the answer is still 200, with an empty list and its own
    // status text.
    return json({{QStringLiteral("StatusProcessamento"), lote.isEmpty()
                                                             ? QStringLiteral("NENHUM_DOCUMENTO_LOCALIZADO")
                                                             : QStringLiteral("DOCUMENTOS_LOCALIZADOS")},
                 {QStringLiteral("LoteDFe"), lote},
                 {QStringLiteral("DataHoraProcessamento"), QString::fromLatin1(kProcessado)}});
}

NFSeResposta NFSeNacionalSimulado::parametros(const NFSeRequisicao& r) {
    // The raw address: a percent-encoded segment stays one segment.
    const QString alvo = QString::fromStdString(r.alvo).section(QLatin1Char('?'), 0, 0);
    const QStringList p = alvo.section(QStringLiteral("/parametrizacao/"), 1).split(QLatin1Char('/'));
    const auto periodo = [](const char* ini, const char* fim) {
        return QJsonObject{{QStringLiteral("dataInicioVigencia"), QLatin1String(ini)},
                           {QStringLiteral("dataFimVigencia"), QLatin1String(fim)}};
    };
    QJsonObject o{{QStringLiteral("mensagem"), QStringLiteral("Parâmetros encontrados")},
                  {QStringLiteral("dataHoraProcessamento"), QStringLiteral("05/03/2026 10:21:00")}};
    const QString fim = p.last();
    if (p.size() == 4 && fim == QLatin1String("aliquota")) {
        // The rates are listed under the service code asked for, so the client must look them up
        // by the code it sent. DtFim is a JSON null, a period still open.
        o.insert(QStringLiteral("aliquotas"),
                 QJsonObject{{p[1], QJsonArray{QJsonObject{
                                        {QStringLiteral("Incidencia"), QStringLiteral("Local")},
                                        {QStringLiteral("Aliq"), 2.5},
                                        {QStringLiteral("DtIni"), QStringLiteral("2026-01-01T00:00:00")},
                                        {QStringLiteral("DtFim"), QJsonValue()}}}}});
    } else if (p.size() == 3 && fim == QLatin1String("historicoaliquotas")) {
        // Two entries for the same period with different rates, to be kept as a list and not
        // merged by date.
        QJsonArray h;
        for (double a : {2.0, 3.0})
            h.append(QJsonObject{{QStringLiteral("Incidencia"), QStringLiteral("Local")},
                                 {QStringLiteral("Aliq"), a},
                                 {QStringLiteral("DtIni"), QStringLiteral("2025-01-01")},
                                 {QStringLiteral("DtFim"), QStringLiteral("2025-12-31")}});
        o.insert(QStringLiteral("aliquotas"), QJsonObject{{p[1], h}});
    } else if (p.size() == 2 && fim == QLatin1String("convenio")) {
        // The flags come as numbers, as a string and as a boolean in one object, so a reader has
        // to accept the three forms.
        o.insert(QStringLiteral("parametrosConvenio"),
                 QJsonObject{{QStringLiteral("aderenteAmbienteNacional"), 1},
                             {QStringLiteral("aderenteEmissorNacional"), 0},
                             {QStringLiteral("aderenteMAN"), QStringLiteral("1")},
                             {QStringLiteral("origCad"), 2},
                             {QStringLiteral("permiteAproveitametoDeCreditos"), true}});
    } else if (p.size() == 3 && fim == QLatin1String("retencoes")) {
        // The dates vary on purpose of coverage: day only, day with time, and an empty string for
        // an end not set. The last list is empty, so a reader also meets a history without
        // periods.
        o.insert(
            QStringLiteral("retencoes"),
            QJsonObject{
                {QStringLiteral("artigoSexto"),
                 QJsonObject{{QStringLiteral("habilitado"), 1},
                             {QStringLiteral("historico"), QJsonArray{periodo("2025-01-01", "2025-06-30")}}}},
                {QStringLiteral("retencoesMunicipais"),
                 QJsonArray{QJsonObject{
                     {QStringLiteral("descricao"), QStringLiteral("Construção civil")},
                     {QStringLiteral("dataInicioVigencia"), QStringLiteral("2025-01-01T00:00:00")},
                     {QStringLiteral("dataFimVigencia"), QStringLiteral("2025-12-31T23:59:59")},
                     {QStringLiteral("servicos"),
                      QJsonArray{QJsonObject{
                          {QStringLiteral("codigoCompleto"), QStringLiteral("07.02.01.000")},
                          {QStringLiteral("historico"), QJsonArray{periodo("2025-02-01", "")}}}}}}}},
                {QStringLiteral("respTrib"),
                 QJsonArray{QJsonObject{{QStringLiteral("tpInsc"), 1},
                                        {QStringLiteral("insc"), QStringLiteral("12345678000195")},
                                        {QStringLiteral("historico"), QJsonArray{}}}}}});
    } else if ((p.size() == 4 &&
                (fim == QLatin1String("regimes_especiais") || fim == QLatin1String("beneficio")))) {
        // insert replaces the message already in the object, and the reply names the query and
        // p[1], which shows which address was understood.
        o.insert(QStringLiteral("mensagem"), QStringLiteral("Consulta de %1 para %2").arg(fim, p[1]));
    } else {
        return erro(QStringLiteral("E0404"), QStringLiteral("Parametrização não encontrada: ") + alvo, 404);
    }
    return json(o);
}

} // namespace talvex::test
