#pragma once

// The frame of a family's list entry that holds a model: writing it with the family's writer, following the
// model with the entry's text, reading a text into it, signing it, saving it and mailing it. The entry
// (`Entrada`) is the family's class; it owns the model and its writer (`FWriter`) and gives the frame:
//   escrever(Escritor&) const      the writer's text of a model, with the settings' options
//   idDoModelo() const             the model's Id (the key with its prefix)
//   protocolo() const              the authority's protocol of the document
//   guardarModelo() const          what writing, signing and saving change of the model (an
//                                  EstadoDoModelo), and restaurarModelo(estado)
//   novoModelo() const             an empty model to read a text into, and trocarModelo(unique_ptr) the
//                                  model read taking the entry's place; both have a default below
//   CalcularNomeArquivoCompleto    the entry's file name
//   componente() const             the family's component
//   kImpressao                     its model and printout (an Impressao), for printing and the mail
//   kSituacao                      the family's rules on the protocol's status code (a Situacao)
// Family texts (the suffix of the file, the line break of the messages) come with the constructor. The
// bodies stand in entrada_documento_impl.h: the family's source includes it and instantiates the frame for
// its entry, so that the callers need not see the model, the writer or the reader.

#include "fiscal/dfe/lista_documentos.h"

#include <QStringList>

#include <memory>

namespace talvex::dfe {

// What an entry prints on the printout linked to its component: its model (the entry's member), with the
// printout's calls (printed, PDF, PDF into a stream).
template <class Entrada, class Relatorio, class Modelo> struct Impressao {
    std::unique_ptr<Modelo> Entrada::*modelo;
    void (Relatorio::*imprimir)(Modelo*);
    void (Relatorio::*pdf)(Modelo*);
    void (Relatorio::*pdfNoStream)(QIODevice*, Modelo*);
};

// The family's rules that tell from a protocol's status code what became of the document.
struct Situacao {
    bool (*confirmado)(int), (*processado)(int), (*cancelado)(int);
};

template <class Entrada, class Modelo, class Escritor, class Leitor, class Excecao>
class EntradaDocumento : public DocumentoDaLista {
public:
    // The 44-digit access key: the digits of the document's Id.
    QString NumID() const;
    // From the status code of the document's protocol.
    int cStat() const;
    QString Msg() const;
    bool Confirmado() const { return Entrada::kSituacao.confirmado(cStat()); }
    bool Processado() const { return Entrada::kSituacao.processado(cStat()); }
    bool Cancelado() const { return Entrada::kSituacao.cancelado(cStat()); }

    // The writer's options, the zone and the technician's code taken from the settings on each call; a new
    // key moves NomeArq to the new name in the same folder.
    QString GerarXML();

    // Stored as UTF-8 with its declaration; a signed text is also the signed XML. The text given stands while
    // the model writes as it does now, whatever the text says; a model never written (no key drawn yet) has
    // no text of its own to compare, and the text stands.
    void SetXMLOriginal(const QString& AValue);

    // Reads the text into a new model that replaces the entry's once read whole; raises with the reader's
    // reason, the entry unchanged.
    bool LerXML(const QString& AXML);

    // A save that fails leaves the entry as it was.
    bool GravarXML(const QString& NomeArquivo = QString(), const QString& PathArquivo = QString());

    bool GravarStream(QIODevice* AStream) override;

    // The XML under the key and the family's suffix and, when asked and a printout is linked, the PDF it
    // made (removed afterwards unless ManterPDFSalvo).
    void EnviarEmail(const QString& sPara, const QString& sAssunto, const QStringList& sMensagem = {},
                     bool EnviaPDF = true, const QStringList& sCC = {}, const QStringList& Anexos = {},
                     const QStringList& sReplyTo = {}, bool ManterPDFSalvo = true,
                     const QStringList& sBCC = {});

    // On the linked printout (raises when none is): printed, as its PDF, or as its PDF into the stream,
    // emptied first.
    void Imprimir();
    void ImprimirPDF();
    bool ImprimirPDF(QIODevice* AStream);

    // The family's model and printout calls, which the list prints through too.
    static const auto& impressao() { return Entrada::kImpressao; }

protected:
    EntradaDocumento(QString sufixo, QString quebra)
        : FSufixo(std::move(sufixo)), FQuebra(std::move(quebra)) {}

    Entrada& self() { return static_cast<Entrada&>(*this); }
    const Entrada& self() const { return static_cast<const Entrada&>(*this); }

    // The settings' options every family's writer takes (alerts, accents and spaces, indenting, line
    // break, the cities' table).
    template <class Config> static void opcoesDoEscritor(Escritor& AWriter, Config& c) {
        auto& o = AWriter.Opcoes();
        o.FormatoAlerta = c.Geral().FormatoAlerta();
        o.RetirarAcentos = c.Geral().RetirarAcentos;
        o.RetirarEspacos = c.Geral().RetirarEspacos;
        o.IdentarXML = c.Geral().IdentarXML;
        o.QuebraLinha = c.WebServices().QuebradeLinha;
        o.NormatizarMunicipios = c.Arquivos().NormatizarMunicipios;
        o.PathArquivoMunicipios = c.Arquivos().PathArquivoMunicipios;
    }
    // The writer's text, with the technician's code of the settings at each run.
    template <class Config> static QString escritaCom(Escritor& AWriter, Config& c) {
        AWriter.IdCSRT = c.RespTec().IdCSRT;
        AWriter.CSRT = c.RespTec().CSRT;
        AWriter.GerarXml();
        return QString::fromUtf8(AWriter.Document().Xml());
    }

    // What a failed step puts back: the family's part of the model, and the entry's texts, name and alerts.
    struct Estado {
        typename Entrada::EstadoDoModelo modelo;
        QString original, assinado, nome, alertas;
        TextoDoModelo texto;
    };
    Estado guardarEstado() const {
        return {self().guardarModelo(), FXMLOriginal, FXMLAssinado, FNomeArq, FAlertas, FTextoDoModelo};
    }
    void restaurarEstado(const Estado& e) {
        self().restaurarModelo(e.modelo);
        FXMLOriginal = e.original;
        FXMLAssinado = e.assinado;
        FNomeArq = e.nome;
        FAlertas = e.alertas;
        FTextoDoModelo = e.texto;
    }

    // An empty model, and the model read taking the place of the entry's (kImpressao's member) with a
    // writer of its own, the old writer gone first as it holds the model it writes. A family whose new
    // model starts otherwise, or that copies the model read into its own, gives its own.
    std::unique_ptr<Modelo> novoModelo() const { return std::make_unique<Modelo>(); }
    void trocarModelo(std::unique_ptr<Modelo> AModelo) {
        Entrada& e = self();
        std::unique_ptr<Modelo>& modelo = e.*Entrada::kImpressao.modelo;
        e.FWriter.reset();
        modelo = std::move(AModelo);
        e.FWriter = std::make_unique<Escritor>(*modelo);
    }

    // The text read by the family's reader into the model.
    static void lerTexto(Modelo& AModelo, const QString& texto);

    // The written text made the entry's, its alerts and its file name following the key.
    QString aplicarEscrita(const QString& escrito, const QString& idAntes);

    // The text written again when the model no longer writes as it did when the text was made.
    void seguirModelo();

    // The file name under the key and the family's suffix, in `pastaPadrao()` when no folder is given; a
    // name that holds a folder stands as given.
    template <class Pasta>
    QString nomeArquivoCompleto(QString NomeArquivo, QString PathArquivo, Pasta pastaPadrao) const;

    // Signs what GerarXML writes as `raiz` over its group `grupo` with the component's certificate, which
    // must be the issuer's whoever signs: checked before when no hook signs, else on the signature read back.
    // `tomarAssinatura(assinado, conferir)` takes the signed text into the model. With `salvar` the signed
    // text is saved. A failure leaves the entry as it was.
    template <class Tomar>
    void assinarComo(const QString& raiz, const QString& grupo, bool salvar, Tomar tomar);

    // Raises when the certificate's holder is not the issuer (`documento`): see erroDoTitular.
    static void exigirTitular(const QString& documento, const QString& docCertificado,
                              const std::function<QString(const QString& cnpj)>& conferirCNPJ = {}) {
        const QString erro = erroDoTitular(documento, docCertificado, conferirCNPJ);
        if (!erro.isEmpty())
            throw Excecao(erro);
    }

    // The signed text saved under the entry's name (its standard name when it has none).
    void salvarAssinado();

    // The linked printout; raises the family's message when none is.
    auto& relatorioExigido() const { return self().componente().template relatorioExigido<Excecao>(); }
    // The PDF of the document on the printout.
    template <class Relatorio> void imprimirPDFNo(Relatorio& d) const;
    static void exigirStream(QIODevice* AStream);

    // The current text, signed when it is.
    const QString& textoAtual() const { return FXMLAssinado.isEmpty() ? FXMLOriginal : FXMLAssinado; }

    const QString FSufixo, FQuebra;
};

} // namespace talvex::dfe
