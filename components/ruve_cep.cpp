/*
 * Looks up Brazilian addresses over HTTP, by postal code or by street, and keeps the results in
 * m_enderecos. Both searches empty that list, check their input and hand a URL path to consultar,
 * which sends the request, parses the JSON and appends one record per address. An address not
 * found gives a count of 0, while bad input, a failed request or an unreadable answer throws. The
 * street search then narrows the list by district.
 */
#include "components/ruve_cep.h"

#include "components/ruve_ibge.h"
#include "platform/net/http_client.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace {

// Keeps ASCII digits only, so "01001-000" becomes "01001000" and missing text gives an empty
// string.
QString cepDigits(const QString& s) {
    QString out;
    for (QChar c : s)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out += c;
    return out;
}

// Brings both sides of the district comparison to one form: "  São  José " becomes "SAO JOSE".
QString plainUpper(const QString& s) {
    QString out;
    for (QChar c : s.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out.simplified().toUpper();
}

// The service writes the street type in front of the name ("Praça da Sé"); the registers keep it apart.
void splitStreet(const QString& full, QString& tipo, QString& nome) {
    // The match is on the first word alone, so an entry of two words would never be found.
    static const QStringList kTipos = {
        "Aeroporto", "Alameda",    "Área",     "Avenida",     "Beco",      "Campo",     "Chácara",
        "Colônia",   "Condomínio", "Conjunto", "Distrito",    "Esplanada", "Estação",   "Estrada",
        "Favela",    "Fazenda",    "Feira",    "Jardim",      "Ladeira",   "Lago",      "Lagoa",
        "Largo",     "Loteamento", "Morro",    "Núcleo",      "Parque",    "Passarela", "Pátio",
        "Praça",     "Quadra",     "Recanto",  "Residencial", "Rodovia",   "Rua",       "Setor",
        "Sítio",     "Travessa",   "Trecho",   "Trevo",       "Vale",      "Vereda",    "Via",
        "Viaduto",   "Viela",      "Vila"};
    const QString s = full.simplified();
    const int space = s.indexOf(QLatin1Char(' '));
    if (space > 0) {
        const QString first = s.left(space);
        for (const QString& t : kTipos) {
            // Case is ignored but accents count: "PRAÇA da Sé" gives "Praça" and "da Sé", while
            // "Praca da Sé" stays whole as the name. The table's spelling is what gets stored.
            if (first.compare(t, Qt::CaseInsensitive) == 0) {
                tipo = t;
                nome = s.mid(space + 1);
                return;
            }
        }
    }
    // Reached when there is no blank or the first word is not a known type; "Rua" alone therefore
    // ends up as the name.
    tipo.clear();
    nome = s;
}

QString pathSegment(const QString& s) {
    // Encodes a slash as well, so user text cannot add a path level. "São Paulo" becomes
    // "S%C3%A3o%20Paulo".
    return QString::fromLatin1(QUrl::toPercentEncoding(s.simplified()));
}

} // namespace

int TRUVeCEP::BuscarPorCEP(const QString& cep) {
    // Cleared before the check, so a rejected code does not leave the previous results behind.
    m_enderecos.Clear();
    const QString d = cepDigits(cep);
    if (d.size() != 8)
        throw ERUVeException(
            QStringLiteral("CEP inválido: \"%1\". O CEP deve ter 8 dígitos.").arg(cep.trimmed()));
    consultar(d + QStringLiteral("/json/"));
    return m_enderecos.Count();
}

int TRUVeCEP::BuscarPorLogradouro(const QString& cidade, const QString& tipoLogradouro,
                                  const QString& logradouro, const QString& uf, const QString& bairro) {
    m_enderecos.Clear();
    const QString u = uf.trimmed().toUpper();
    if (u.size() != 2)
        throw ERUVeException(QStringLiteral("UF deve ser informada."));
    if (cidade.simplified().size() < 3)
        throw ERUVeException(QStringLiteral("Cidade deve ter ao menos 3 caracteres."));
    // The outer simplified removes the leading blank left when no street type is given.
    const QString rua =
        (tipoLogradouro.simplified() + QLatin1Char(' ') + logradouro.simplified()).simplified();
    // Measured without the type: "Rua" with "Sé" is refused, although the joined text is longer
    // than three characters.
    if (logradouro.simplified().size() < 3)
        throw ERUVeException(QStringLiteral("Logradouro deve ter ao menos 3 caracteres."));
    consultar(pathSegment(u) + QLatin1Char('/') + pathSegment(cidade) + QLatin1Char('/') + pathSegment(rua) +
              QStringLiteral("/json/"));
    if (!bairro.trimmed().isEmpty()) {
        const QString b = plainUpper(bairro);
        // Runs from the end because a deletion shifts the later entries down; going forward would
        // skip the one after each deletion. A partial match is enough, so "CENTRO" also keeps
        // "Centro Histórico".
        for (int i = m_enderecos.Count() - 1; i >= 0; --i)
            if (!plainUpper(m_enderecos[i]->Bairro).contains(b))
                m_enderecos.Delete(i);
    }
    return m_enderecos.Count();
}

// Appends to m_enderecos without clearing it, so callers must empty the list first. Records are
// added only once the whole answer has parsed.
void TRUVeCEP::consultar(const QString& path) {
    if (WebService == TRUVeCEPWebService::wsNenhum)
        throw ERUVeException(QStringLiteral("Nenhum WebService de CEP selecionado."));

    QString base = URL.trimmed();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    talvex::net::HttpRequest req;
    req.url = base + path;
    req.timeoutMs = TimeOut;
    req.headers.append(qMakePair(QByteArray("Accept"), QByteArray("application/json")));
    req.proxy = {ProxyHost, ProxyPort, ProxyUser, ProxyPass};
    req.tls.caFile = ArquivoCA;
    talvex::net::HttpClient http;
    const talvex::net::HttpResponse resp = http.execute(req);
    // Checked before the status code, which means something only if an answer arrived.
    if (!resp.transportOk())
        throw ERUVeException(QStringLiteral("Erro ao consultar o CEP: %1").arg(resp.errorText));
    if (resp.httpCode == 400)
        throw ERUVeException(QStringLiteral("Consulta de CEP inválida (HTTP 400)."));
    if (resp.httpCode != 200)
        throw ERUVeException(QStringLiteral("Erro ao consultar o CEP: HTTP %1").arg(resp.httpCode));

    QJsonParseError err{};
    const QJsonDocument doc = QJsonDocument::fromJson(resp.body, &err);
    if (err.error != QJsonParseError::NoError)
        throw ERUVeException(
            QStringLiteral("Resposta inválida do serviço de CEP: %1").arg(err.errorString()));
    // A list and a single address are brought to the same array form, so one loop serves both
    // searches.
    QJsonArray items;
    if (doc.isArray()) {
        items = doc.array();
    } else if (doc.isObject()) {
        // In a normal address the key is absent, and both tests below are then false.
        const QJsonValue erro = doc.object().value(QLatin1String("erro"));
        // "Not found" comes back as {"erro": true} (older answers: "true" as text).
        if (erro.toBool() || erro.toString() == QLatin1String("true"))
            items = QJsonArray();
        else
            items.append(doc.object());
    } else {
        throw ERUVeException(QStringLiteral("Resposta inválida do serviço de CEP."));
    }

    TRUVeIBGE ibge;
    for (const QJsonValue& v : items) {
        const QJsonObject o = v.toObject();
        auto* e = m_enderecos.New();
        e->CEP = cepDigits(o.value(QLatin1String("cep")).toString());
        splitStreet(o.value(QLatin1String("logradouro")).toString(), e->Tipo_Logradouro, e->Logradouro);
        e->Complemento = o.value(QLatin1String("complemento")).toString().trimmed();
        e->Bairro = o.value(QLatin1String("bairro")).toString().trimmed();
        e->Municipio = o.value(QLatin1String("localidade")).toString().trimmed();
        e->UF = o.value(QLatin1String("uf")).toString().trimmed().toUpper();
        e->CodigoIBGE = cepDigits(o.value(QLatin1String("ibge")).toString());
        // The name lookup runs only when the answer has no code, the option is on and a city is
        // present. The count test guards the access to the first match; without a match the code
        // stays empty.
        if (e->CodigoIBGE.isEmpty() && PesquisarIBGE && !e->Municipio.isEmpty() &&
            ibge.BuscarPorNome(e->Municipio, e->UF, true) > 0)
            e->CodigoIBGE = QString::number(ibge.Cidades()[0]->CodMunicipio);
    }
    // Also called when nothing was found, but not after an error, since each throw above leaves
    // the method first.
    if (OnBuscaEfetuada)
        OnBuscaEfetuada();
}
