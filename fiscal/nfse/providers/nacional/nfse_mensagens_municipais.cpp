/*
 * Sorts the messages of a municipal XML answer into the response's errors and alerts.
 * LerMensagensMunicipais finds the list, reads three texts from every item and lets the two
 * predicates choose the collection, the alert test going first. Lookups answer null or empty for
 * what is absent, so an incomplete message is judged by the texts it does have.
 */
#include "fiscal/nfse/providers/nacional/nfse_mensagens_municipais.h"

#include "fiscal/nfse/nfse_respostas.h"
#include "platform/xml/xml_document.h"

namespace talvex::nfse {

namespace {

// A null parent gives null, so lookups chain without checks, unlike nacional::filho, which raises.
const TRUVeXmlNode* filhoMensagem(const TRUVeXmlNode* n, const QString& nome) {
    return n ? n->Childrens().FindAnyNs(nome) : nullptr;
}

QString textoMensagem(const TRUVeXmlNode* n, const QString& nome) {
    const TRUVeXmlNode* c = filhoMensagem(n, nome);
    return c ? c->Content().trimmed() : QString();
}

// The AItem children of a list, or the list itself when it has none.
std::vector<const TRUVeXmlNode*> itens(const TRUVeXmlNode* lista, const QString& item) {
    std::vector<const TRUVeXmlNode*> r;
    for (const TRUVeXmlNode* c : lista->Childrens().FindAllAnyNs(item))
        r.push_back(c);
    // An empty list is returned as its own item; without code and text, the reader then skips it.
    if (r.empty())
        r.push_back(lista);
    return r;
}

void adicionar(TNFSeEventoCollection& lista, const QString& c, const QString& m, const QString& k) {
    TNFSeEventoCollectionItem* i = lista.Add();
    i->Codigo = c;
    i->Descricao = m;
    i->Correcao = k;
}

} // namespace

// "L000" with a text is an alert; "L000" alone is an error.
bool MensagemEhAlerta(const QString& c, const QString& m, const QString& k) {
    return (!m.isEmpty() || !k.isEmpty()) && c.contains(QLatin1String("L000"));
}

bool MensagemEhErro(const QString& c, const QString& m, const QString& k) {
    return (!c.isEmpty() || !m.isEmpty() || !k.isEmpty()) && !MensagemEhAlerta(c, m, k);
}

bool LerMensagensMunicipais(const TRUVeXmlNode* raiz, TNFSeWebserviceResponse& R, const QString& lista,
                            const QString& item, const TNomesMensagem& n) {
    const TRUVeXmlNode* l = filhoMensagem(raiz, lista);
    if (l)
        for (const TRUVeXmlNode* x : itens(l, item)) {
            const QString c = textoMensagem(x, n.codigo), m = textoMensagem(x, n.mensagem),
                          k = textoMensagem(x, n.correcao);
            // A correction alone does not keep an item.
            if (c.isEmpty() && m.isEmpty())
                continue;
            if (MensagemEhAlerta(c, m, k))
                adicionar(R.Alertas(), c, m, k);
            else if (MensagemEhErro(c, m, k))
                adicionar(R.Erros(), c, m, k);
        }
    // Looked up under the root, so it is read even without the main list; the code plays no part
    // here, a text is enough.
    if (const TRUVeXmlNode* a = filhoMensagem(raiz, QStringLiteral("ListaMensagemAlertaRetorno")))
        for (const TRUVeXmlNode* x : itens(a, item)) {
            const QString m = textoMensagem(x, n.mensagem);
            if (!m.isEmpty())
                adicionar(R.Alertas(), textoMensagem(x, n.codigo), m, textoMensagem(x, n.correcao));
        }
    return l != nullptr;
}

} // namespace talvex::nfse
