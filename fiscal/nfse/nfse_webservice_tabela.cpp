#include "fiscal/nfse/nfse_webservice_tabela.h"

#include "fiscal/dfe/dfe_exceptions.h"
#include "fiscal/nfse/nfse_envelope.h"
#include "fiscal/nfse/nfse_provider_config.h"
#include "fiscal/nfse/nfse_reader.h"
#include "platform/xml/xml_document.h"

#include <QUrl>

using namespace RUVeNFSeXConversao;

namespace talvex::nfse {

namespace {

QString letrasNomeadas(const QString& t) {
    return TrocarEntidadesDeLetras(t);
}

// Every entity in turn, "&amp;" first: for a text that is no document.
QString decodificarTexto(QString t) {
    static const std::pair<const char*, const char*> kAntes[] = {
        {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&#45;", "-"}};
    for (const auto& [de, para] : kAntes)
        t.replace(QLatin1String(de), QLatin1String(para));
    t = letrasNomeadas(t);
    t.replace(QLatin1String("&apos;"), QLatin1String("'"));
    return t;
}

bool soTexto(const TRUVeXmlNode* n) {
    for (const auto& c : n->Childrens()) {
        const TRUVeXmlNodeType k = c->NodeType();
        if (k == TRUVeXmlNodeType::ntElement || k == TRUVeXmlNodeType::ntCData)
            return false;
    }
    return !n->Content().isEmpty();
}

// The elements whose text is markup, deepest first, collected before any is changed.
void coletar(TRUVeXmlNode* n, std::vector<TRUVeXmlNode*>& alvos) {
    if (soTexto(n)) {
        if (n->Content().trimmed().startsWith(QLatin1Char('<')))
            alvos.push_back(n);
        return;
    }
    for (const auto& c : n->Childrens())
        if (c->NodeType() == TRUVeXmlNodeType::ntElement)
            coletar(c.get(), alvos);
}

} // namespace

const TOperacaoCliente* TTabelaCliente::Linha(TMetodo AMetodo) const {
    for (const TOperacaoCliente& o : operacoes)
        if (o.metodo == AMetodo)
            return &o;
    return nullptr;
}

QString Embutir(const QString& ATexto, TEmbutir AComo) {
    switch (AComo) {
    case TEmbutir::emCDATA:
        return IncluirCDATA(ATexto);
    case TEmbutir::emEscapado:
        return EscaparMenorMaior(ATexto);
    case TEmbutir::emOmitido:
        return QString();
    case TEmbutir::emFilhosDaRaiz:
    case TEmbutir::emElemento: {
        TRUVeXmlDocument doc;
        try {
            doc.LoadFromXml(RemoverDeclaracaoXml(ATexto).trimmed());
        } catch (const std::exception&) {
        }
        if (!doc.Root())
            throw ERUVeDFeException(QStringLiteral(
                "A mensagem a enviar não é um XML válido; nada foi enviado. Confira os dados da nota."));
        if (AComo == TEmbutir::emElemento) {
            TRUVeXmlNode& raiz = *doc.Root();
            QString r = QString::fromUtf8(raiz.OuterXml());
            // A message without a namespace stays without one under a body that declares a default one.
            bool padrao = raiz.Name().contains(QLatin1Char(':'));
            for (int i = 0; !padrao && i < raiz.Namespaces().Count(); ++i)
                padrao = raiz.Namespaces()[i]->Prefixo().isEmpty();
            if (!padrao)
                r.insert(1 + raiz.Name().size(), QStringLiteral(" xmlns=\"\""));
            return r;
        }
        QString r;
        for (const auto& c : doc.Root()->Childrens())
            r += QString::fromUtf8(c->OuterXml());
        return r;
    }
    default:
        return ATexto;
    }
}

QString ComporCorpo(const TTabelaCliente& T, const TOperacaoCliente& L, const QString& ACabecalho,
                    const QString& AMensagem, const QStringList& ADeclaracoesCorpo, bool AHomologacao) {
    TPedidoXml pedido;
    // The body's place: only what is written inside it is returned.
    TRUVeXmlNode* pai = pedido.Raiz(QStringLiteral("corpo"));
    if (L.envolvente && *L.envolvente)
        pai = pedido.Elemento(pai, QString::fromLatin1(L.envolvente));
    const char* elemento = AHomologacao && L.elementoHomologacao ? L.elementoHomologacao : L.elemento;
    if (elemento && *elemento)
        pai = pedido.Elemento(pai, QString::fromLatin1(elemento), DeclaracoesDeAtributos(ADeclaracoesCorpo));
    const auto parte = [&pedido, pai](const TParteCorpo& linha, const TParteCorpo& tabela,
                                      const QString& texto) {
        const bool propria = linha.embutir != TEmbutir::emPadrao;
        const TEmbutir como = propria ? linha.embutir : tabela.embutir;
        if (como == TEmbutir::emOmitido || como == TEmbutir::emPadrao)
            return;
        const char* tag = propria ? linha.tag : tabela.tag;
        pedido.Escrito(tag && *tag ? pedido.Elemento(pai, QString::fromLatin1(tag)) : pai,
                       Embutir(texto, como));
    };
    parte(L.cabecalho, T.cabecalho, ACabecalho);
    parte(L.mensagem, T.mensagem, AMensagem);
    // An element without parts still has its end tag.
    pedido.Escrito(pai, QString());
    return pedido.Interior();
}

QString SegmentoCaminho(const QString& AValor) {
    return QString::fromLatin1(QUrl::toPercentEncoding(AValor));
}

QString CaminhoDaLinha(const char* AModelo, const QString& AUsuario, const QString& ACNPJ) {
    if (!AModelo)
        return QString();
    QString c = QString::fromUtf8(AModelo);
    QString digitos;
    for (const QChar ch : ACNPJ)
        if (ch.isDigit())
            digitos += ch;
    c.replace(QLatin1String("{WSUser}"), SegmentoCaminho(AUsuario));
    c.replace(QLatin1String("{CNPJ}"), SegmentoCaminho(digitos));
    return c;
}

QString ValorCidade(const TWebserviceInfo& I, TValorCidade O) {
    switch (O) {
    case TValorCidade::vcNameSpace:
        return I.NameSpace.trimmed();
    case TValorCidade::vcXMLNameSpace:
        return I.XMLNameSpace.trimmed();
    case TValorCidade::vcSoapAction:
        return I.SoapAction.trimmed();
    default:
        return QString();
    }
}

QString ChaveCidade(TValorCidade O, bool AHomologacao) {
    const QString ambiente = AHomologacao ? QStringLiteral("Hom") : QStringLiteral("Pro");
    switch (O) {
    case TValorCidade::vcNameSpace:
        return ambiente + QStringLiteral("NameSpace");
    case TValorCidade::vcXMLNameSpace:
        return ambiente + QStringLiteral("XMLNameSpace");
    case TValorCidade::vcSoapAction:
        return ambiente + QStringLiteral("SoapAction");
    default:
        return QString();
    }
}

namespace {

QStringList declaracoes(const std::vector<TDeclaracaoEnvelope>& ALista, const TWebserviceInfo& I,
                        bool AHomologacao) {
    QStringList r;
    for (const TDeclaracaoEnvelope& d : ALista) {
        const char* constante = AHomologacao && d.constanteHomologacao ? d.constanteHomologacao : d.constante;
        QString valor = ValorCidade(I, d.origem);
        if (!valor.isEmpty() && d.sufixo)
            valor += QString::fromUtf8(d.sufixo);
        if (valor.isEmpty() && constante)
            valor = QString::fromUtf8(constante);
        if (valor.isEmpty() && d.opcional)
            continue;
        if (valor.isEmpty())
            throw ERUVeDFeException(
                QStringLiteral("O endereço de namespace do serviço da cidade não está configurado (chave ") +
                ChaveCidade(d.origem, AHomologacao) +
                QStringLiteral(" da tabela de cidades); informe-o na configuração da cidade. Nada foi "
                               "enviado."));
        r << QString::fromLatin1(d.atributo) + QStringLiteral("=\"") + valor.toHtmlEscaped() +
                 QLatin1Char('"');
    }
    return r;
}

} // namespace

QStringList DeclaracoesEnvelope(const TTabelaCliente& T, const TWebserviceInfo& I, bool AHomologacao,
                                const TOperacaoCliente* L) {
    return declaracoes(L && !L->declaracoes.empty() ? L->declaracoes : T.declaracoes, I, AHomologacao);
}

QStringList DeclaracoesCorpo(const TTabelaCliente& T, const TWebserviceInfo& I, bool AHomologacao,
                             const TOperacaoCliente* L) {
    return declaracoes(L && !L->declaracoesCorpo.empty() ? L->declaracoesCorpo : T.declaracoesCorpo, I,
                       AHomologacao);
}

QString RemoverDeclaracaoXml(const QString& t) {
    const int ini = t.indexOf(QLatin1String("<?"));
    if (ini < 0)
        return t;
    const int fim = t.indexOf(QLatin1String("?>"), ini + 2);
    if (fim < 0)
        return t;
    return t.left(ini) + t.mid(fim + 2);
}

QString RecodificarXmlUTF8(const QString& t) {
    // The answer was decoded by the charset it declared: the text is re-encoded as it is written out.
    const QString r = RemoverDeclaracaoXml(t);
    if (r.contains(QLatin1Char('<')) && r.contains(QLatin1Char('>')))
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + r;
    return r;
}

namespace {

// The text as a document (its declaration aside); false when it is none.
bool carregar(TRUVeXmlDocument& doc, const QString& texto) {
    try {
        const QString aparado = texto.trimmed();
        doc.LoadFromXml(aparado.startsWith(QLatin1String("<?")) ? RemoverDeclaracaoXml(aparado) : aparado);
    } catch (const std::exception&) {
        return false;
    }
    return doc.Root() != nullptr;
}

// Each target's text parsed on its own; the element's markup (text only, so its end tag is its last one) is
// then replaced, in the document's own serialisation, by the same tags around what the parser made of it. A
// text that is no document stays the text it is.
QString comDocumentos(const TRUVeXmlDocument& doc, const std::vector<TRUVeXmlNode*>& alvos,
                      const std::function<QString(const QString&)>& preparar) {
    QString r = QString::fromUtf8(doc.Root()->OuterXml());
    for (TRUVeXmlNode* n : alvos) {
        TRUVeXmlDocument d;
        if (!carregar(d, preparar(n->Content().trimmed())))
            continue;
        const QString antes = QString::fromUtf8(n->OuterXml());
        const int abre = antes.indexOf(QLatin1Char('>'));
        const int fecha = antes.lastIndexOf(QLatin1String("</"));
        if (abre < 0 || fecha <= abre)
            continue;
        r.replace(antes, antes.left(abre + 1) + QString::fromUtf8(d.Root()->OuterXml()) + antes.mid(fecha));
    }
    return r;
}

// An element whose children are one CDATA section (blanks around it aside) of markup.
bool soCDATA(const TRUVeXmlNode* n) {
    bool cdata = false;
    for (const auto& c : n->Childrens()) {
        const TRUVeXmlNodeType k = c->NodeType();
        if (k == TRUVeXmlNodeType::ntCData)
            cdata = true;
        else if (k != TRUVeXmlNodeType::ntText || !c->Content().trimmed().isEmpty())
            return false;
    }
    return cdata && n->Content().trimmed().startsWith(QLatin1Char('<'));
}

void coletarCDATA(TRUVeXmlNode* n, std::vector<TRUVeXmlNode*>& alvos) {
    if (soCDATA(n)) {
        alvos.push_back(n);
        return;
    }
    for (const auto& c : n->Childrens())
        if (c->NodeType() == TRUVeXmlNodeType::ntElement)
            coletarCDATA(c.get(), alvos);
}

} // namespace

QString ConverterEntidadesXml(const QString& ATexto) {
    TRUVeXmlDocument doc;
    if (!carregar(doc, letrasNomeadas(ATexto)))
        return decodificarTexto(ATexto);
    std::vector<TRUVeXmlNode*> alvos;
    coletar(doc.Root(), alvos);
    // A city that escapes only the angle brackets leaves a bare "&" inside: escaped, the document reads.
    return comDocumentos(doc, alvos,
                         [](const QString& t) { return EscaparEComercialSolto(letrasNomeadas(t)); });
}

QString ConverterCDATAXml(const QString& ATexto) {
    TRUVeXmlDocument doc;
    if (!carregar(doc, ATexto))
        return ATexto;
    std::vector<TRUVeXmlNode*> alvos;
    coletarCDATA(doc.Root(), alvos);
    return comDocumentos(doc, alvos, [](const QString& t) { return t; });
}

QString AplicarLimpeza(const QString& ATexto, const std::vector<TPassoLimpeza>& APassos,
                       const std::function<QString(const QString&)>& ABody) {
    if (APassos.empty())
        return ABody(ATexto);
    QString t = ATexto;
    for (const TPassoLimpeza& p : APassos) {
        switch (p.passo) {
        case TLimpeza::lpBody:
            t = ABody(t);
            break;
        case TLimpeza::lpRemoverDeclaracao:
            t = RemoverDeclaracaoXml(t);
            break;
        case TLimpeza::lpUTF8ComDeclaracao:
            t = RecodificarXmlUTF8(t);
            break;
        case TLimpeza::lpDecodificarEntidades:
            t = ConverterEntidadesXml(t);
            break;
        case TLimpeza::lpRemoverQuebrasLinhaXml:
            t = RemoverQuebrasLinhaXml(t);
            break;
        case TLimpeza::lpRemoverPrefixosNamespace:
            t = RemoverPrefixosNamespace(t);
            break;
        case TLimpeza::lpRemoverEspacosEntreTags:
            t = RemoverEspacosEntreTags(t);
            break;
        case TLimpeza::lpRemoverCDATA:
            t = RemoverCDATA(t);
            break;
        case TLimpeza::lpDocumentoDoCDATA:
            t = ConverterCDATAXml(t);
            break;
        case TLimpeza::lpDesescaparMenorMaiorAspas:
            t = DesescaparMenorMaiorAspas(t);
            break;
        case TLimpeza::lpEscaparEComercialSolto:
            t = EscaparEComercialSolto(t);
            break;
        case TLimpeza::lpSubstituir:
            if (p.de && *p.de)
                t.replace(QString::fromUtf8(p.de), QString::fromUtf8(p.para ? p.para : ""));
            break;
        }
    }
    return t;
}

} // namespace talvex::nfse
