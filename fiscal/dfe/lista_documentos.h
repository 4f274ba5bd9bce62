#pragma once

// The frame of the families' document lists (NF-e, CT-e, MDF-e): what every entry keeps beside its model (its
// texts, the messages of its last checks, the name of its file) and the list of entries with what it does to
// all of them (writing, signing, checks, loading the documents of a text, saving).

#include "fiscal/dfe/lista_util.h"
#include "fiscal/dfe/texto_do_modelo.h"
#include "fiscal/dfe/texto_xml.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class TRUVeDFe;

namespace talvex::dfe {

// The message that refuses signing a document of `documento` (its issuer's CNPJ or CPF) with a certificate
// of `certificado`; empty when they agree (the same CPF, or the root of the CNPJ: a company's branches share
// it). `conferirCNPJ`, when given, checks the document's CNPJ first and gives its message.
QString erroDoTitular(const QString& documento, const QString& certificado,
                      const std::function<QString(const QString& cnpj)>& conferirCNPJ = {});

// What an entry mails as its PDF: the printout `imprimir` makes with the report, named by the report; none
// when not asked for or no report is linked.
template <class Relatorio, class Imprimir>
std::function<QString()> pdfDoRelatorio(bool enviar, Relatorio* relatorio, Imprimir imprimir) {
    if (!enviar || !relatorio)
        return {};
    return [relatorio, imprimir] {
        imprimir(*relatorio);
        return relatorio->ArquivoPDF();
    };
}

// What every entry of a document list keeps beside its model.
class DocumentoDaLista {
public:
    virtual ~DocumentoDaLista();

    QString XML() const { return FXMLOriginal; }
    const QString& XMLOriginal() const { return FXMLOriginal; }
    const QString& Alertas() const { return FAlertas; }
    const QString& ErroValidacao() const { return FErroValidacao; }
    const QString& ErroValidacaoCompleto() const { return FErroValidacaoCompleto; }
    const QString& ErroRegrasdeNegocios() const { return FErroRegrasdeNegocios; }
    const QString& NomeArq() const { return FNomeArq; }
    void SetNomeArq(const QString& AValue) { FNomeArq = AValue; }

    // Reading it while empty signs the document first.
    QString XMLAssinado();
    virtual void Assinar() = 0;
    // The document's XML as its UTF-8 bytes, replacing what the stream held.
    virtual bool GravarStream(QIODevice* AStream) = 0;

protected:
    // The text made the entry's, with a UTF-8 declaration; a signed text is also the signed one.
    virtual void guardarTexto(const QString& AValue);
    // The text given for the model: it stands while the model writes as `agora` says (empty: the model has
    // no text of its own to compare, and the text stands).
    void definirTexto(const QString& AValue, const QString& agora);
    // The document's text as its UTF-8 bytes, replacing what the stream held.
    void escreverNoStream(QIODevice* AStream) const;
    // Mails the document (GravarStream) as nomeXml with the PDF `pdf` makes and names, when given; false,
    // sending nothing, when the component has no mail linked (the family raises semMail then).
    bool enviarPorEmail(TRUVeDFe& componente, const EmailDocumento& email, const QString& nomeXml,
                        const std::function<QString()>& pdf);
    static QString semMail() { return QStringLiteral("Componente RUVeMail não associado"); }
    // The schema check refused the document: the message is what failed, the document's number and the
    // alerts, the whole one adds the validator's detail (`quebra` between them); raises the whole message
    // when `completo`, else the short one.
    template <class Excecao>
    [[noreturn]] void recusarValidacao(const QString& falha, int numero, const QString& detalhe,
                                       const QString& quebra, bool completo) {
        FErroValidacao = falha + QString::number(numero) + quebra + FAlertas;
        FErroValidacaoCompleto = FErroValidacao + quebra + detalhe;
        throw Excecao(completo ? FErroValidacaoCompleto : FErroValidacao);
    }
    // The schema check passed.
    void validacaoAceita() {
        FErroValidacao.clear();
        FErroValidacaoCompleto.clear();
    }
    // The signature of the text read along `caminhos` (the reader's paths to the signed group), when the
    // document's element stands in it (else `ausente` is the message); an error of the check is its message.
    // The message of a failure is what failed, the number and the detail; none when the signature holds.
    bool conferirAssinatura(TRUVeDFe& componente, bool temDocumento, const QString& ausente,
                            const QString& xml, const QString& caminhos, const QString& falha, int numero,
                            const QString& quebra);

    QString FXMLOriginal, FXMLAssinado, FNomeArq, FAlertas;
    QString FErroValidacao, FErroValidacaoCompleto, FErroRegrasdeNegocios;
    TextoDoModelo FTextoDoModelo;
};

// The list of a family's entries; Dono is the family's list, which each entry is made with, and gives the
// message of an empty list (semDocumentos()); Componente is the family's component that owns the list.
template <class Item, class Dono, class Componente, class Excecao> class ListaDocumentos {
public:
    Item* Add() {
        FItems.push_back(std::make_unique<Item>(static_cast<Dono&>(*this)));
        return FItems.back().get();
    }
    Item* Items(int Index) const { return FItems.at(size_t(Index)).get(); }
    // A new entry at the position, brought within the list.
    Item* Insert(int Index) {
        const int i = std::clamp(Index, 0, Count());
        return FItems.insert(FItems.begin() + i, std::make_unique<Item>(static_cast<Dono&>(*this)))->get();
    }
    int Count() const { return int(FItems.size()); }
    void Clear() { FItems.clear(); }

    // Both stop at the first document that fails.
    void Assinar() {
        paraCada([](Item& i) { i.Assinar(); });
    }
    void Validar() {
        paraCada([](Item& i) { i.Validar(); });
    }
    // Every document is checked; one line of its message per failing document. An empty list fails with
    // the family's message.
    bool VerificarAssinatura(QString& Erros) {
        if (FItems.empty()) {
            Erros = static_cast<const Dono&>(*this).semDocumentos();
            return false;
        }
        return conferirTodos(
            Erros, FQuebra, [](Item& i) { return i.VerificarAssinatura(); },
            [](const Item& i) { return i.ErroValidacao(); });
    }
    // Without a document: the printout linked to the component prints every document of the list. The
    // bodies stand in lista_documentos_impl.h, for the family's source.
    void Imprimir();
    void ImprimirPDF();
    void ImprimirPDF(QIODevice* AStream);

    bool ValidarRegrasdeNegocios(QString& Erros) {
        return conferirTodos(
            Erros, FQuebra, [](Item& i) { return i.ValidarRegrasdeNegocios(); },
            [](const Item& i) { return i.ErroRegrasdeNegocios(); });
    }
    // A new document read from INI text or the file it names; a text that fails leaves no entry behind.
    bool LoadFromIni(const QString& AIniString) {
        return carregarUm([&](Item& i) { i.LerArqIni(AIniString); });
    }

protected:
    // The owner must be the family's component (`tipo` names its class); `quebra` ends the lines of the
    // lists' messages.
    ListaDocumentos(TRUVeDFe* AOwner, const char* tipo, QString quebra)
        : FComponente(dynamic_cast<Componente*>(AOwner)), FQuebra(std::move(quebra)) {
        if (!FComponente)
            throw Excecao(QStringLiteral("AOwner deve ser do tipo ") + QLatin1String(tipo));
    }
    ~ListaDocumentos() = default;
    ListaDocumentos(const ListaDocumentos&) = delete;
    ListaDocumentos& operator=(const ListaDocumentos&) = delete;

    Componente& componente() const { return *FComponente; }
    // Each document written from its model.
    void gerarTodos() {
        paraCada([](Item& i) { i.GerarXML(); });
    }

    // Each entry in turn; the first that raises stops the rest.
    template <class Acao> void paraCada(Acao acao) {
        for (auto& item : FItems)
            acao(*item);
    }
    // Every entry is checked; one line (with `quebra`) of its message per failing entry.
    template <class Conferir, class Mensagem>
    bool conferirTodos(QString& Erros, const QString& quebra, Conferir conferir, Mensagem mensagem) {
        Erros.clear();
        bool ok = true;
        for (auto& item : FItems)
            if (!conferir(*item)) {
                Erros += mensagem(*item) + quebra;
                ok = false;
            }
        return ok;
    }
    // A new entry filled by `ler`, dropped again when that raises; true when the list holds one.
    template <class Ler> bool carregarUm(Ler ler) {
        Item* item = Add();
        try {
            ler(*item);
        } catch (...) {
            FItems.pop_back();
            throw;
        }
        return Count() > 0;
    }
    // Each document of the text where it stands (a byte-order mark dropped): from the start tag `inicio`
    // finds, whose local name is its first capture, to its closing tag. A piece the reader refuses leaves no
    // half-read entry; those before it stay. True when the list holds one.
    bool carregarPecas(const QString& AXMLString, const QRegularExpression& inicio, bool AGerar) {
        QString texto = AXMLString;
        if (texto.startsWith(QChar(0xFEFF)))
            texto.remove(0, 1);
        qsizetype pos = 0;
        talvex::dfe::EscopoDoTexto escopo(texto);
        for (;;) {
            const QRegularExpressionMatch m = inicio.match(texto, pos);
            if (!m.hasMatch())
                break;
            const QRegularExpression fim(
                QStringLiteral("</(?:[A-Za-z_][\\w.-]*:)?%1\\s*>").arg(m.captured(1)));
            const QRegularExpressionMatch f = fim.match(texto, m.capturedStart());
            if (!f.hasMatch())
                break;
            // A document of a batch or an archive takes the namespaces the wrapper declares for it.
            escopo.seguirAte(m.capturedStart());
            escopo.pularAte(f.capturedEnd());
            carregarUm([&](Item& item) {
                item.LerXML(
                    escopo.comDeclaracoes(texto.mid(m.capturedStart(), f.capturedEnd() - m.capturedStart())));
                if (AGerar)
                    item.GerarXML();
            });
            pos = f.capturedEnd();
        }
        return Count() > 0;
    }
    // The file opened for `ler` to load its documents (raises when it cannot be), the new entries named
    // after it.
    template <class Ler> bool carregarArquivo(const QString& caminho, Ler ler) {
        QFile f(caminho);
        if (!f.open(QIODevice::ReadOnly))
            throw Excecao(QStringLiteral("Arquivo não encontrado: ") + caminho);
        const int antes = Count();
        const bool ok = ler(f);
        nomearDesde(antes, caminho);
        return ok;
    }
    // The stream at its start, opened for reading when closed; raises when there is none or it cannot be
    // read.
    static void abrirStream(QIODevice* AStream) {
        if (!AStream)
            throw Excecao(QStringLiteral("Stream inválido"));
        if (!AStream->isOpen() && !AStream->open(QIODevice::ReadOnly))
            throw Excecao(QStringLiteral("Não foi possível ler o stream: ") + AStream->errorString());
        AStream->seek(0);
    }
    // The entries from `antes` on came from the file.
    void nomearDesde(int antes, const QString& arquivo) {
        for (int i = antes; i < Count(); ++i)
            Items(i)->SetNomeArq(arquivo);
    }
    // Each entry saved to `caminho`: a folder (ending in '/') keeps each entry's own name, a file name with
    // its folder names every entry, empty leaves both to the entries. A bare file name is taken in the
    // current folder when `nomeSoltoNaPastaAtual`, else in the configured one.
    bool gravarEm(const QString& caminho, bool nomeSoltoNaPastaAtual) {
        const bool pastaSo = caminho.endsWith(QLatin1Char('/'));
        const QFileInfo info(caminho);
        const QString nome = pastaSo ? QString() : info.fileName();
        const QString pasta = caminho.isEmpty()                                             ? QString()
                              : pastaSo                                                     ? caminho
                              : nomeSoltoNaPastaAtual || caminho.contains(QLatin1Char('/')) ? info.path()
                                                                                            : QString();
        return gravarTodos(nome, pasta);
    }
    // Each entry saved in turn, until the first that is not.
    bool gravarTodos(const QString& nome, const QString& pasta) {
        for (auto& item : FItems)
            if (!item->GravarXML(nome, pasta))
                return false;
        return true;
    }

    std::vector<std::unique_ptr<Item>> FItems;
    Componente* FComponente;
    const QString FQuebra;
};

} // namespace talvex::dfe
