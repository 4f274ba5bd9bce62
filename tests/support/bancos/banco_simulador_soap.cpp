/*
 * Checks a SOAP request against a service description and stops at the first breach, returned as
 * text; an empty string means it passed. The HTTP headers come first, then one streaming pass over
 * the body collects the declared namespaces and each element with its direct children. The
 * namespace and group checks run on those collections after the pass, so they see only a body that
 * parsed to its end. The fault builder wraps such a text in an envelope.
 */
#include "banco_simulador.h"

#include <QString>
#include <QXmlStreamReader>
#include <algorithm>
#include <set>

namespace talvex::test {

namespace {

const QString kSoap11 = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");

struct No {
    QString nome;
    std::vector<QString> filhos;
};

// Only the request's header passes through here, so the expected action must be configured without
// quotes.
std::string semAspas(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), '"'), s.end());
    return s;
}

// Both sides are normalised: "text/xml; charset=UTF-8" and "text/xml;charset=utf-8" compare equal.
// Only plain spaces go; a tab still counts.
std::string normalizado(const std::string& s) {
    return QString::fromStdString(s).toLower().remove(QLatin1Char(' ')).toStdString();
}

std::string checarGrupo(const BancoSoapGrupo& g, const No& no) {
    int anterior = -1;
    std::set<std::string> vistos;
    for (const QString& f : no.filhos) {
        const std::string nome = f.toStdString();
        const auto it = std::find(g.ordem.begin(), g.ordem.end(), nome);
        if (it == g.ordem.end())
            return "elemento " + nome + " inesperado em " + g.elemento;
        const int pos = int(it - g.ordem.begin());
        // Equal positions pass, so an element may repeat. With the order a, b, c, the children a,
        // c, b give 0, 2, 1 and b is refused.
        if (pos < anterior)
            return "elemento " + nome + " fora de ordem em " + g.elemento;
        anterior = pos;
        vistos.insert(nome);
    }
    for (const std::string& o : g.obrigatorios)
        if (!vistos.count(o))
            return "elemento " + o + " ausente em " + g.elemento;
    return std::string();
}

} // namespace

// The text can echo request headers and holds quotes, so it is escaped to keep the envelope
// well-formed.
std::string falhaSoap(const std::string& texto) {
    return "<soapenv:Envelope xmlns:soapenv=\"http://schemas.xmlsoap.org/soap/envelope/\"><soapenv:Body>"
           "<soapenv:Fault><faultcode>soapenv:Client</faultcode><faultstring>" +
           QString::fromStdString(texto).toHtmlEscaped().toStdString() +
           "</faultstring></soapenv:Fault></soapenv:Body></soapenv:Envelope>";
}

std::string checarSoap(const BancoSoap& s, const BancoRequisicao& r) {
    if (r.method != "POST")
        return "método " + r.method + " em vez de POST";
    if (semAspas(r.header("SOAPAction")) != s.soapAction)
        return "SOAPAction \"" + r.header("SOAPAction") + "\" em vez de \"" + s.soapAction + "\"";
    if (normalizado(r.header("Content-Type")) != normalizado(s.contentType))
        return "Content-Type \"" + r.header("Content-Type") + "\" em vez de \"" + s.contentType + "\"";
    if (!s.bearer.empty() && r.header("Authorization") != "Bearer " + s.bearer)
        return "Authorization sem o token Bearer esperado";

    QXmlStreamReader x(QByteArray::fromStdString(r.body));
    std::vector<No> pilha, feitos;
    std::set<std::pair<std::string, std::string>> declarados;
    bool envelope = false, corpo = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            // Declarations on any element count, whatever their scope.
            for (const QXmlStreamNamespaceDeclaration& d : x.namespaceDeclarations())
                declarados.insert(
                    {d.prefix().toString().toStdString(), d.namespaceUri().toString().toStdString()});
            const QString local = x.name().toString();
            if (pilha.empty()) {
                envelope = local == QLatin1String("Envelope") && x.namespaceUri() == kSoap11;
                if (!envelope)
                    return "o documento não é um envelope SOAP 1.1";
            } else if (pilha.size() == 1 && local == QLatin1String("Body") && x.namespaceUri() == kSoap11) {
                corpo = true;
            }
            // The parent is updated before the push; afterwards the top would be the element
            // itself.
            if (!pilha.empty())
                pilha.back().filhos.push_back(local);
            pilha.push_back({local, {}});
        } else if (x.isEndElement()) {
            feitos.push_back(pilha.back());
            pilha.pop_back();
        }
    }
    // A parse error also ends the loop, so it is tested before a missing Body is reported.
    if (x.hasError())
        return "XML inválido: " + x.errorString().toStdString();
    if (!corpo)
        return "envelope sem soapenv:Body";
    for (const auto& ns : s.namespaces)
        if (!declarados.count(ns))
            return "namespace " + ns.first + "=\"" + ns.second + "\" não declarado";
    for (const BancoSoapGrupo& g : s.grupos) {
        bool achou = false;
        // Every element of that name is checked, at any depth and in any namespace.
        for (const No& n : feitos) {
            if (n.nome.toStdString() != g.elemento)
                continue;
            achou = true;
            if (std::string e = checarGrupo(g, n); !e.empty())
                return e;
        }
        if (!achou)
            return "elemento " + g.elemento + " ausente";
    }
    return std::string();
}

} // namespace talvex::test
