/*
 * Turns a request table, a flat list of nodes where each node's level gives its place in the tree,
 * into XML or JSON text. A walker visits the nodes in order and takes each value from a constant,
 * a member of the source, a named hook or an element of a registered document. Names are resolved
 * in the provider's own hooks first and then in a common set, while documents come only from the
 * provider. The same walk finds required values without a text, which the checking functions add
 * to the response's errors, and a separate pass lists the names that nobody defines without
 * running a hook.
 */
#include "fiscal/nfse/pedido_proprio.h"

#include "components/ruve_json.h"
#include "fiscal/dfe/leitura_xml.h"
#include "fiscal/nfse/configuracoes_nfse.h"
#include "fiscal/nfse/leitura_abrasf.h"
#include "fiscal/nfse/nfse_exceptions.h"
#include "fiscal/nfse/nfse_provider_base.h"
#include "fiscal/nfse/nfse_respostas.h"
#include "fiscal/nfse/notas_fiscais_nfse.h"
#include "fiscal/nfse/ruve_nfsex.h"
#include "fiscal/nfse/xml_proprio.h"
#include "platform/base/text_utils.h"
#include "platform/xml/xml_document.h"

#include <QRegularExpression>

namespace talvex::nfse::pedido {

// FTipo is dereferenced for the message, so this may be called only on a source that holds the
// type of a response.
void Fonte::tipoErrado(const std::type_info& APedido) const {
    throw ERUVeNFSeException(
        QStringLiteral("O pedido lê uma resposta de outro tipo (%1) do que a dada (%2).")
            .arg(QString::fromLatin1(APedido.name()), QString::fromLatin1(FTipo->name())));
}

// The check is made when a row reads the parameters, not when the source is built, so a request
// that never reads them can be written without any.
const TNFSeParamsResponse& Fonte::params() const {
    if (!FParams)
        throw ERUVeNFSeException(QStringLiteral("O pedido lê os parâmetros do envio, que não foram dados."));
    return *FParams;
}

const TGeralConfNFSe& Fonte::geral() const {
    return FProvedor.Owner().Configuracoes().Geral();
}

const TEmitenteConfNFSe& Fonte::emitente() const {
    return geral().Emitente;
}

// A name registered again takes the new function. Returning the object lets a provider chain its
// registrations.
Ganchos& Ganchos::condicao(const char* ANome, Condicao c) {
    FCondicoes[ANome] = std::move(c);
    return *this;
}

Ganchos& Ganchos::valor(const char* ANome, Valor v) {
    FValores[ANome] = std::move(v);
    return *this;
}

Ganchos& Ganchos::conversao(const char* ANome, Conversao c) {
    FConversoes[ANome] = std::move(c);
    return *this;
}

namespace {

// The pointer refers to the entry inside the map and stays good while that entry is there. Null
// means the name is not registered, which lets callers try the common set next.
template <class M> const typename M::mapped_type* achar(const M& m, const char* nome) {
    const auto i = m.find(nome);
    return i == m.end() ? nullptr : &i->second;
}

// Built once, at the first use, and constant afterwards. Lookups come here only after the
// provider's own hooks, so a provider can replace a common name by registering the same one.
const Ganchos& comuns() {
    static const Ganchos g = [] {
        Ganchos h;
        h.conversao("digitos", [](const Fonte&, const QString& v) { return talvex::text::onlyDigits(v); });
        h.conversao("aparado", [](const Fonte&, const QString& v) { return v.trimmed(); });
        // The day of a date-time member as its ISO text gives it ("2024-03-01"), none for none.
        h.conversao("dia", [](const Fonte&, const QString& v) { return v.left(10); });
        // The issuer's document as the cities tell them apart: 14 digits a CNPJ, other digits a CPF.
        h.condicao("emitenteCnpj",
                   [](const Fonte& f) { return talvex::text::onlyDigits(f.emitente().CNPJ).size() == 14; });
        // Without any digit neither condition holds, so rows guarded by either one are left out: 0
        // digits gives none, 14 gives emitenteCnpj, 11 gives emitenteCpf.
        h.condicao("emitenteCpf", [](const Fonte& f) {
            const qsizetype n = talvex::text::onlyDigits(f.emitente().CNPJ).size();
            return n > 0 && n != 14;
        });
        // Counted when the value is read, so the notes must already be in the component's list
        // when the request is written.
        h.valor("quantidadeRps",
                [](const Fonte& f) { return QString::number(f.provedor().Owner().NotasFiscais().Count()); });
        return h;
    }();
    return g;
}

// Never returns, which is why callers use the hook pointer right after the call without testing it
// again. The message starts with the origin and line of the table row, where the unknown name
// stands.
[[noreturn]] void semDono(const Pedido& p, const PedidoNo& n, const char* oQue, const char* nome) {
    throw ERUVeNFSeException(
        QStringLiteral("%1:%2: o pedido %5 usa %3 \"%4\", que o provedor não define.")
            .arg(QString::fromUtf8(p.origem))
            .arg(n.linha)
            .arg(QString::fromUtf8(oQue), QString::fromUtf8(nome), QString::fromUtf8(p.nome)));
}

// A row the JSON writer writes as a number: a whole number or an amount.
bool numerico(const talvex::dfe::Campo& c) {
    using T = TRUVeTipoCampo;
    // A type left out of this list is handled as text by valorJson and goes out as a JSON string.
    return c.tipo == T::tcInt || c.tipo == T::tcDe1 || c.tipo == T::tcDe2 || c.tipo == T::tcDe3 ||
           c.tipo == T::tcDe4 || c.tipo == T::tcDe5 || c.tipo == T::tcDe6 || c.tipo == T::tcDe7 ||
           c.tipo == T::tcDe8 || c.tipo == T::tcDe10;
}

// Keeps references to its four inputs, so they must outlive it; the functions below use it within
// one expression. Levels follow one rule: the root is node 0 at level 0 and its children have
// level 1, while the top nodes of a part have level 0 and are walked from index 0 with the level
// above them given as -1.
class Escrita {
public:
    Escrita(const Pedido& p, const Fonte& f, const Ganchos& g, const Moldura& m)
        : FPedido(p), FFonte(f), FGanchos(g), FMoldura(m) {}

    QString escrever() {
        if (FPedido.quantidade == 0)
            return QString();
        const PedidoNo& raiz = FPedido.nos[0];
        if (!raiz.elemento) {
            // No root: the nodes below it, one after the other.
            TRUVeXmlNode* no = FXml.Raiz(QStringLiteral("pedido"));
            fechar(no, filhos(FPedido, no, 1, 0));
            return FXml.Interior();
        }
        // A root name given by the frame replaces the whole name, prefix included. The frame's
        // attributes come before those of the table. The root's own condition is not consulted.
        TRUVeXmlNode* no = FXml.Raiz(FMoldura.nomeRaiz.isEmpty() ? nomeDe(raiz) : FMoldura.nomeRaiz,
                                     atributos(FPedido, 0, FMoldura.raiz));
        fechar(no, filhos(FPedido, no, 1, 0));
        return FXml.Xml();
    }

    QString escreverJson() {
        TRUVeJSONObject o;
        if (FPedido.quantidade == 0)
            return o.ToJSON();
        // A named root becomes a single member that wraps the rest; without a name its children
        // are members of the outer object. The children start at index 1 in both cases.
        if (const PedidoNo& raiz = FPedido.nos[0]; raiz.elemento)
            membrosJson(FPedido, o.AddObject(QString::fromUtf8(raiz.elemento)), 1, 0);
        else
            membrosJson(FPedido, o, 1, 0);
        return o.ToJSON();
    }

    // The first required value of p without a text, as its node; null when none lacks one.
    const PedidoNo* faltando(const Pedido& p) const {
        for (int j = 0; j < p.quantidade; ++j) {
            const PedidoNo& n = p.nos[j];
            const PedidoNo* f = n.parte ? faltando(*n.parte) : nullptr;
            // The condition is tested before the value, so a value that does not apply is not
            // demanded and its hook does not run. A text of spaces only counts as missing.
            if (!f && n.exigidoCodigo && vale(p, n) && valorDe(p, n).trimmed().isEmpty())
                f = &n;
            if (f)
                return f;
        }
        return nullptr;
    }

    // Every required value of p without a text, as its nodes in the tree's order.
    void faltantes(const Pedido& p, std::vector<const PedidoNo*>& AFaltam) const {
        // The list receives pointers into the request tables, and the rows of a part come before
        // the node that refers to it.
        for (int j = 0; j < p.quantidade; ++j) {
            const PedidoNo& n = p.nos[j];
            if (n.parte)
                faltantes(*n.parte, AFaltam);
            if (n.exigidoCodigo && vale(p, n) && valorDe(p, n).trimmed().isEmpty())
                AFaltam.push_back(&n);
        }
    }

private:
    // The prefix is for elements only; attributes take their bare name from the table.
    QString nomeDe(const PedidoNo& n) const { return FMoldura.prefixo + QString::fromUtf8(n.elemento); }

    // A node without a condition is always written. A condition name nobody defines raises instead
    // of counting as false, so a misspelt name cannot silently drop a field.
    bool vale(const Pedido& p, const PedidoNo& n) const {
        if (!n.condicao)
            return true;
        const Ganchos::Condicao* c = FGanchos.condicaoDe(n.condicao);
        if (!c)
            c = comuns().condicaoDe(n.condicao);
        if (!c)
            semDono(p, n, "a condição", n.condicao);
        return (*c)(FFonte);
    }

    // The first source present wins, in the order constant, member, hook, document. With none of
    // them the value is empty.
    QString valorDe(const Pedido& p, const PedidoNo& n) const {
        QString v;
        if (n.constante)
            v = QString::fromUtf8(n.constante);
        else if (n.membro)
            v = n.membro(FFonte);
        else if (n.gancho) {
            const Ganchos::Valor* h = FGanchos.valorDe(n.gancho);
            if (!h)
                h = comuns().valorDe(n.gancho);
            if (!h)
                semDono(p, n, "o gancho", n.gancho);
            v = (*h)(FFonte);
        } else if (n.documento)
            v = doDocumento(p, n);
        // The conversion runs last, whatever the source, and also on an empty value, so a
        // conversion must accept an empty text.
        if (n.conversao) {
            const Ganchos::Conversao* c = FGanchos.conversaoDe(n.conversao);
            if (!c)
                c = comuns().conversaoDe(n.conversao);
            if (!c)
                semDono(p, n, "a conversão", n.conversao);
            v = (*c)(FFonte, v);
        }
        return v;
    }

    // The text of the element at the node's path in its document, or (markup) that element as it stands;
    // nothing when the document or the element is not there.
    QString doDocumento(const Pedido& p, const PedidoNo& n) const {
        const TRUVeXmlNode* no = nullptr;
        // Two kinds of absence differ here: a name never registered raises, while a name
        // registered with a null document passes and gives an empty text below.
        if (!FGanchos.temDocumento(n.documento, no))
            semDono(p, n, "o documento", n.documento);
        // The path "A//C" splits into "A", "" and "C", so C is searched for at or below A, while
        // "A/C" takes C only as a child of A. An empty path gives a single empty step, which
        // leaves the document's own node selected.
        const QList<QByteArray> passos = QByteArray(n.caminho).split('/');
        bool abaixo = false;
        const _xmlNode* ultimo = nullptr;
        for (const QByteArray& passo : passos) {
            if (!no)
                return QString();
            if (passo.isEmpty()) { // "//": the next step is looked for at or below
                abaixo = true;
                continue;
            }
            if (abaixo) {
                // The search gives only the wrapped node, so ultimo is cleared; otherwise the text
                // would be read from the element of an earlier step.
                no = xmlProprio::primeiro(no, QString::fromUtf8(passo));
                ultimo = nullptr;
            } else {
                // The same step is looked up in two forms: ultimo for reading the text at the end,
                // no for going one step further down or copying the markup. A step that is not
                // found leaves no null and ends in an empty text.
                ultimo = leitura_abrasf::elemento(no, passo.constData());
                no = ultimo ? leitura_abrasf::filho(no, passo.constData()) : nullptr;
            }
            abaixo = false;
        }
        if (!no)
            return QString();
        if (n.escrito)
            return QString::fromUtf8(no->OuterXml());
        return ultimo ? leitura_abrasf::textoDe(ultimo) : talvex::dfe::textoDe(no);
    }

    // The nodes of p from `inicio` on while they are below the level `nivel`, those one level below it
    // into no; whether any was written.
    // The attributes of the group at j whose conditions hold, after AAntes, in the tree's order.
    std::vector<TDeclaracaoXml> atributos(const Pedido& p, int j,
                                          std::vector<TDeclaracaoXml> AAntes = {}) const {
        // The scan ends at the first node that is not below the group, and the level test keeps
        // out attributes that belong to deeper elements. An attribute is added even when its text
        // is empty.
        for (int k = j + 1; k < p.quantidade && p.nos[k].nivel > p.nos[j].nivel; ++k) {
            const PedidoNo& a = p.nos[k];
            if (a.atributo && a.nivel == p.nos[j].nivel + 1 && vale(p, a))
                AAntes.push_back({QString::fromUtf8(a.elemento), valorDe(p, a)});
        }
        return AAntes;
    }

    // With levels 0, 1, 2, 1 and a start at index 1 and level 0, index 1 is written and its
    // recursion takes index 2, stopping at index 3; this loop then passes over index 2, which is
    // too deep, and writes index 3. Skipping a group therefore skips everything below it, since
    // only the recursion reaches those nodes.
    bool filhos(const Pedido& p, TRUVeXmlNode* no, int inicio, int nivel) {
        bool algum = false;
        for (int j = inicio; j < p.quantidade && p.nos[j].nivel > nivel; ++j) {
            const PedidoNo& n = p.nos[j];
            if (n.nivel != nivel + 1 || n.atributo || !vale(p, n))
                continue;
            if (n.parte) {
                // A part has no element of its own: its top nodes go straight into the current
                // one. It counts as content only when it wrote something.
                algum |= filhos(*n.parte, no, 0, -1);
                continue;
            }
            // The value is computed here and again when it is written, so a hook must give the
            // same text on both calls.
            if (n.opcional && valorDe(p, n).trimmed().isEmpty())
                continue;
            algum = true;
            if (!n.elemento)
                FXml.Escrito(no, valorDe(p, n));
            else if (n.escrito)
                FXml.Escrito(FXml.Elemento(no, nomeDe(n), atributos(p, j)), valorDe(p, n));
            else if (n.cdata)
                FXml.Cdata(FXml.Elemento(no, nomeDe(n), atributos(p, j)), valorDe(p, n));
            else if (n.valor) {
                const QString v = valorDe(p, n);
                // Only a truly empty text takes the short form; a text of spaces is still written
                // as a value.
                if (v.isEmpty() && FMoldura.vazioCurto)
                    FXml.Elemento(no, nomeDe(n), atributos(p, j));
                else
                    FXml.Valor(no, nomeDe(n), v, atributos(p, j));
            } else {
                TRUVeXmlNode* g = FXml.Elemento(no, nomeDe(n), atributos(p, j));
                // The children must be written before closing, because only their result tells
                // whether the element stayed empty.
                fechar(g, filhos(p, g, j + 1, n.nivel));
            }
        }
        return algum;
    }

    // --- writing as JSON ---

    [[noreturn]] void semJson(const Pedido& p, const PedidoNo& n, const char* oQue) const {
        throw ERUVeNFSeException(QStringLiteral("%1:%2: o pedido %3 escrito em JSON não aceita %4.")
                                     .arg(QString::fromUtf8(p.origem))
                                     .arg(n.linha)
                                     .arg(QString::fromUtf8(p.nome), QString::fromUtf8(oQue)));
    }

    // The value of n by the kind of its row: text on a plain name or a text row.
    TRUVeJSONValue valorJson(const Pedido& p, const PedidoNo& n) const {
        const QString t = valorDe(p, n);
        // The field rows run parallel to the nodes, so the node's position in p.nos is also the
        // index of its row. That is why n has to be a reference into that array and not a copy.
        const talvex::dfe::Campo* row = p.campos ? p.campos[&n - p.nos] : nullptr;
        if (!row || (row->tipo != TRUVeTipoCampo::tcBool && !numerico(*row)))
            return TRUVeJSONValue::string(t);
        const QString s = t.trimmed();
        // Only the exact lower-case words are accepted. Anything else in a boolean row, an empty
        // text included, reaches the error below.
        if (row->tipo == TRUVeTipoCampo::tcBool &&
            (s == QLatin1String("true") || s == QLatin1String("false")))
            return TRUVeJSONValue::boolean(s == QLatin1String("true"));
        if (row->tipo != TRUVeTipoCampo::tcBool) {
            // An empty number becomes null, as 0 would state an amount that nobody gave.
            if (s.isEmpty())
                return TRUVeJSONValue::null();
            // The patterns are stricter than the Qt conversions, which would also take forms such
            // as "1e3". "12.50" in a decimal row gives 12.5, while "12,50" there and "12.0" in an
            // integer row are refused.
            static const QRegularExpression inteiro(QStringLiteral("^-?[0-9]+$"));
            static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
            bool ok = false;
            if (row->tipo == TRUVeTipoCampo::tcInt && inteiro.match(s).hasMatch()) {
                // The pattern sets no limit on length, so a number too large for 64 bits matches
                // it but fails here and ends in the error below.
                const qint64 v = s.toLongLong(&ok);
                if (ok)
                    return TRUVeJSONValue::integer(v);
            } else if (row->tipo != TRUVeTipoCampo::tcInt && decimal.match(s).hasMatch()) {
                const double v = s.toDouble(&ok);
                if (ok)
                    return TRUVeJSONValue::number(v);
            }
        }
        throw ERUVeNFSeException(
            QStringLiteral(
                "%1 \"%2\" não é %3, e a prefeitura recebe esse campo assim: corrija o valor antes "
                "de enviar.")
                .arg(QString::fromUtf8(row->descricao), t,
                     row->tipo == TRUVeTipoCampo::tcBool  ? QStringLiteral("true nem false")
                     : row->tipo == TRUVeTipoCampo::tcInt ? QStringLiteral("um número inteiro")
                                                          : QStringLiteral("um número")));
    }

    // The nodes of p one level below `nivel` from `inicio` on, as members of o.
    void membrosJson(const Pedido& p, TRUVeJSONObject& o, int inicio, int nivel) const {
        for (int j = inicio; j < p.quantidade && p.nos[j].nivel > nivel; ++j) {
            const PedidoNo& n = p.nos[j];
            if (n.nivel != nivel + 1)
                continue;
            // Tested before the condition, so a table with a row that JSON cannot express raises
            // on every walk that reaches the row, whether or not it applies this time.
            if (n.atributo || n.escrito || n.cdata || (!n.elemento && !n.parte))
                semJson(p, n, n.atributo ? "atributos" : n.cdata ? "CDATA" : "markup");
            if (!vale(p, n))
                continue;
            // The members of a part join the current object. A group always gets its object, even
            // if no member follows, and an empty value is left out only when it is optional;
            // otherwise it goes out as an empty string or, in a numeric row, as null.
            if (n.parte)
                membrosJson(*n.parte, o, 0, -1);
            else if (!n.valor)
                membrosJson(p, o.AddObject(QString::fromUtf8(n.elemento)), j + 1, n.nivel);
            else if (!n.opcional || !valorDe(p, n).trimmed().isEmpty())
                o.AddPair(QString::fromUtf8(n.elemento), valorJson(p, n));
        }
    }

    // An element left without children keeps its end tag unless the request writes empty elements short.
    void fechar(TRUVeXmlNode* no, bool algum) {
        if (!algum && !FMoldura.vazioCurto)
            FXml.Escrito(no, QString());
    }

    const Pedido& FPedido;
    const Fonte& FFonte;
    const Ganchos& FGanchos;
    const Moldura& FMoldura;
    TPedidoXml FXml;
};

} // namespace

const Ganchos::Condicao* Ganchos::condicaoDe(const char* ANome) const {
    return achar(FCondicoes, ANome);
}

const Ganchos::Valor* Ganchos::valorDe(const char* ANome) const {
    return achar(FValores, ANome);
}

const Ganchos::Conversao* Ganchos::conversaoDe(const char* ANome) const {
    return achar(FConversoes, ANome);
}

// Only the pointer is kept, so the caller must keep the document alive until the request is
// written. Null is allowed and stands for a document that is not there.
Ganchos& Ganchos::documento(const char* ANome, const TRUVeXmlNode* ADocumento) {
    FDocumentos[ANome] = ADocumento;
    return *this;
}

// True says that the name is registered, not that there is a document: ADocumento may then be
// null. On false it is left as it was.
bool Ganchos::temDocumento(const char* ANome, const TRUVeXmlNode*& ADocumento) const {
    const auto i = FDocumentos.find(ANome);
    if (i == FDocumentos.end())
        return false;
    ADocumento = i->second;
    return true;
}

QString escrever(const Pedido& APedido, const Fonte& AFonte, const Ganchos& AGanchos,
                 const Moldura& AMoldura) {
    return Escrita(APedido, AFonte, AGanchos, AMoldura).escrever();
}

QString escreverJson(const Pedido& APedido, const Fonte& AFonte, const Ganchos& AGanchos) {
    // The walker keeps a reference to the frame, so it needs a named object that lives through the
    // call. JSON names are written without a prefix in any case.
    const Moldura m;
    return Escrita(APedido, AFonte, AGanchos, m).escreverJson();
}

// Stops at the first missing value and adds one error, with the code and text of its table row.
// Errors already in the response stay and do not affect the result.
bool exigidos(const Pedido& APedido, const Fonte& AFonte, const Ganchos& AGanchos,
              TNFSeWebserviceResponse& AResposta) {
    const Moldura m;
    const PedidoNo* n = Escrita(APedido, AFonte, AGanchos, m).faltando(APedido);
    if (!n)
        return true;
    TNFSeEventoCollectionItem* e = AResposta.Erros().Add();
    e->Codigo = QString::fromUtf8(n->exigidoCodigo);
    e->Descricao = QString::fromUtf8(n->exigidoTexto);
    return false;
}

// Reports every missing value in one go, in table order, where exigidos reports one. The result
// tells only whether this call found any.
bool exigidosJuntos(const Pedido& APedido, const Fonte& AFonte, const Ganchos& AGanchos,
                    TNFSeWebserviceResponse& AResposta) {
    const Moldura m;
    std::vector<const PedidoNo*> faltam;
    Escrita(APedido, AFonte, AGanchos, m).faltantes(APedido, faltam);
    for (const PedidoNo* n : faltam) {
        TNFSeEventoCollectionItem* e = AResposta.Erros().Add();
        e->Codigo = QString::fromUtf8(n->exigidoCodigo);
        e->Descricao = QString::fromUtf8(n->exigidoTexto);
    }
    return faltam.empty();
}

// An empty namespace gives no declaration at all rather than an empty xmlns attribute.
std::vector<TDeclaracaoXml> espacoDeNomes(const QString& ANamespace) {
    if (ANamespace.isEmpty())
        return {};
    return {{QStringLiteral("xmlns"), ANamespace}};
}

// The result has the opposite sense of exigidos: true means that something is missing. Only the
// first empty value is reported, so the order of the list decides which error the user sees.
bool falta(TNFSeWebserviceResponse& R, std::initializer_list<Exigido> AValores) {
    for (const Exigido& e : AValores)
        if (e.valor.trimmed().isEmpty()) {
            TNFSeEventoCollectionItem* erro = R.Erros().Add();
            erro->Codigo = QString::fromLatin1(e.codigo);
            erro->Descricao = QString::fromUtf8(e.texto);
            return true;
        }
    return false;
}

// Needs no source and runs no hook, so a table can be checked against a provider's hooks without
// data. Each line has the form origin:line: name, and an empty list means that writing will not
// stop at an undefined name.
QStringList nomesSemDono(const Pedido& APedido, const Ganchos& AGanchos) {
    QStringList r;
    const auto falta = [&](const PedidoNo& n, const char* nome) {
        r << QStringLiteral("%1:%2: %3")
                 .arg(QString::fromUtf8(APedido.origem))
                 .arg(n.linha)
                 .arg(QString::fromUtf8(nome));
    };
    for (int i = 0; i < APedido.quantidade; ++i) {
        const PedidoNo& n = APedido.nos[i];
        if (n.condicao && !AGanchos.condicaoDe(n.condicao) && !comuns().condicaoDe(n.condicao))
            falta(n, n.condicao);
        if (n.gancho && !AGanchos.valorDe(n.gancho) && !comuns().valorDe(n.gancho))
            falta(n, n.gancho);
        if (n.conversao && !AGanchos.conversaoDe(n.conversao) && !comuns().conversaoDe(n.conversao))
            falta(n, n.conversao);
        // A document registered as null counts as defined here, just as it does when writing; d
        // only receives the pointer.
        if (const TRUVeXmlNode* d = nullptr; n.documento && !AGanchos.temDocumento(n.documento, d))
            falta(n, n.documento);
        // A part used by two nodes would give the same lines twice, as they carry the part's own
        // origin and line numbers, so repeated lines are dropped.
        if (n.parte)
            for (const QString& f : nomesSemDono(*n.parte, AGanchos))
                if (!r.contains(f))
                    r << f;
    }
    return r;
}

} // namespace talvex::nfse::pedido
