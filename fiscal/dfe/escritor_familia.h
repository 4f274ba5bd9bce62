#pragma once

// The writer of a document family on the frame's writer: the family's own options, the responsible
// technician's code, the layout of the run with its "versao" text, and the tree every document of a family
// has (the document, its signature, the processed envelope with the protocol). `OpcoesDaFamilia` is the
// family's options (on OpcoesDoEscritorDaFamilia), `VersaoInicial` the layout (as 400 for 4.00) before the
// first run sets it.

#include "fiscal/dfe/campo_layout.h"
#include "fiscal/dfe/xml_writer.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace talvex::dfe {

// The options every family's writer has.
class OpcoesDoEscritorDaFamilia : public TRUVeXmlWriterOptions {
public:
    bool AjustarTagNro = false;
    bool NormatizarMunicipios = false;
    TRUVeTagAssinatura GerarTagAssinatura = TRUVeTagAssinatura::taSomenteSeAssinada;
    QString PathArquivoMunicipios;
    bool ValidarInscricoes = false;
};

// The names of a family's document in its tree: its namespace, its element (with the "versao" on it or
// not) and its processed envelope.
struct FormaDoDocumento {
    QString ns, nome, nomeProc;
    bool versaoNoDocumento = false;
};

// How a writer keeps the key of a document read from outside, whose Id is `prefixo` and its 44 digits.
struct ChaveLida {
    QString prefixo, grupo; // grupo: the group of the Id, which the alerts name
    // Compared with the key of the fields at all, and the check digit with the key.
    bool conferir = true, conferirDV = true;
};

// The read key kept in `chave`: the key its fields give (`calculada()`) reported in `alertas` when it
// differs, never put in its place, unless the user changed a field of the key after reading
// (`alterados(calculada)`): then the fields' key is written (`id`, `chave`, `cDV`) and said. A check digit
// `cDV` the kept key does not end in is reported too. False, nothing done, when `id` has another form.
bool manterChaveLida(const ChaveLida& forma, QStringList& alertas, QString& id, QString& chave, int& cDV,
                     const std::function<QString()>& calculada,
                     const std::function<bool(const QString&)>& alterados);

// Whether a field of the key of a model read from outside was changed since it was read.
template <class Modelo> bool camposDaChaveAlterados(const Modelo& m) {
    return !m.camposDaChaveLidos.isEmpty() && m.camposDaChave() != m.camposDaChaveLidos;
}

template <class OpcoesDaFamilia, int VersaoInicial> class EscritorDaFamilia : public TRUVeXmlWriter {
public:
    OpcoesDaFamilia& Opcoes() { return static_cast<OpcoesDaFamilia&>(TRUVeXmlWriter::Opcoes()); }
    std::unique_ptr<TRUVeXmlWriterOptions> CreateOptions() override {
        return std::make_unique<OpcoesDaFamilia>();
    }

    // The responsible technician's security code: only its hash with the access key is written, the code
    // itself goes nowhere.
    int IdCSRT = 0;
    QString CSRT;

    // Layout of the last run, as 400 for 4.00.
    int VersaoLayout() const { return FVersao; }

protected:
    // The "versao" attribute: the layout's own number, written with two decimals.
    QString versaoTexto() const { return versaoLayoutTexto(FVersao); }

    // The document's information group `tag`, with its Id and the layout's "versao".
    std::unique_ptr<TRUVeXmlNode> grupoDeInformacoes(const QString& tag, const QString& id) {
        std::unique_ptr<TRUVeXmlNode> inf = CreateElement(tag);
        inf->SetAttribute(QStringLiteral("Id"), id);
        inf->SetAttribute(QStringLiteral("versao"), versaoTexto());
        return inf;
    }

    // The run's tree, anew: the document's element holding what `grupos(documento)` appends and, when one
    // is to be written, the signature `sig` over `uri`; a document the authority answered (`comProtocolo`)
    // stands in its processed envelope, with the "versao", followed there by the protocol `protocolo()`
    // writes.
    template <class Grupos, class Protocolo>
    void montarDocumento(const FormaDoDocumento& forma, bool comProtocolo, Grupos grupos, TSignature& sig,
                         const QString& uri, Protocolo protocolo) {
        Document().Clear();
        std::unique_ptr<TRUVeXmlNode> documento = CreateElement(forma.nome, forma.ns);
        if (forma.versaoNoDocumento)
            documento->SetAttribute(QStringLiteral("versao"), versaoTexto());
        TRUVeXmlNode* doc = documento.get();
        TRUVeXmlNode* proc = nullptr;
        if (comProtocolo) {
            std::unique_ptr<TRUVeXmlNode> envelope = CreateElement(forma.nomeProc, forma.ns);
            envelope->SetAttribute(QStringLiteral("versao"), versaoTexto());
            proc = envelope.get();
            Document().SetRoot(std::move(envelope));
            proc->AppendChild(std::move(documento));
        } else {
            Document().SetRoot(std::move(documento));
        }
        grupos(doc);
        if (sig.DeveGerar(Opcoes().GerarTagAssinatura)) {
            if (!sig.URILida)
                sig.URI = uri;
            doc->AppendChild(GerarSignature(sig));
        }
        if (comProtocolo)
            proc->AppendChild(protocolo());
    }

    int FVersao = VersaoInicial;
};

} // namespace talvex::dfe
