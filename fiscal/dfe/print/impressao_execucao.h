#pragma once

// The print runs of a family's printouts linked to one component (the DACTE, the DAMDFE and their events):
// a result per run, titled by its kind, the pages of each layout added to it, and the way out (the preview
// or a printer, a PDF file or a stream). The preview and the printers belong to the screens' report layer,
// which this layer does not reach: the family hands its functions over in its profile.

#include "fiscal/dfe/print/execucao_impressao.h"
#include "platform/report/report.h"
#include "platform/xml/xml_util.h"

#include <QFileInfo>
#include <QIODevice>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace talvex::dfe::impressao {

// What a family's runs do in their own way. `Trabalho` is the print job of the screens' report layer.
template <class Trabalho> struct PerfilDaExecucao {
    using Mostrar = QString (*)(report::Report&, bool, const QString&, Trabalho,
                                const std::function<void(Trabalho&)>&);
    // The result's title and the PDF's name after the document's digits, by kind of run (TipoExecucao's
    // order).
    std::vector<QString> titulos;
    std::vector<QString> sufixos;
    // The refusal of a run that needs the component when none is linked.
    QString semComponente;
    // The DACTE way: the document name as given (no ".pdf" added) names the PDF and the print job, the PDF
    // folder is trimmed and may end in '\', and a failed export keeps the last file's name. Otherwise the
    // name with its extension, the job titled without it, and the file's name forgotten before each export.
    bool nomeComoInformado = false;
    // Added to the refusal of a PDF file that cannot be written.
    QString complementoDaFalha;
    // The screens' report layer: the default printer, and the preview or print of a result (the text of
    // what stopped it, empty when it went).
    QString (*impressoraPadrao)() = nullptr;
    Mostrar mostrar = nullptr;
};

// What a run prints.
enum class TipoExecucao { Documento, Evento, Inutilizacao };

// `Familia` is the family's printout (an ImpressoDaFamilia), `Excecao` what its runs raise.
template <class Familia, class Excecao, class Trabalho> class ExecucaoDaFamilia : public Familia {
public:
    using Perfil = PerfilDaExecucao<Trabalho>;
    using Tipo = TipoExecucao;

    ExecucaoDaFamilia(const ExecucaoDaFamilia&) = delete;
    ExecucaoDaFamilia& operator=(const ExecucaoDaFamilia&) = delete;

    // Layout files of older settings: kept, but they select nothing.
    QString FastFile, FastFileEvento;
    // Stored for the caller.
    int EspessuraBorda = 1;

protected:
    using Componente = typename Familia::ComponenteDaFamilia;

    explicit ExecucaoDaFamilia(const Perfil& APerfil) : FPerfil(APerfil) {}

    // The print job as the settings make it; a subclass may send it elsewhere (a printer file).
    virtual void PrepararImpressao(Trabalho&) {}

    [[noreturn]] static void falhar(const QString& AErro) { throw Excecao(AErro); }

    // The pages of the last completed preparation of that kind; null when there is none.
    report::Report* preparado(Tipo ATipo) const {
        return FPreparado && FTipo == ATipo ? FResultado.get() : nullptr;
    }

    // The linked component; the family's refusal when there is none.
    Componente& componente() const {
        if (!this->FComponente)
            falhar(FPerfil.semComponente);
        return *this->FComponente;
    }

    // A document run: the document given, else every document of the component's list (`lista`, the
    // component's getter of it) in its order, each loaded and laid out into the one result by `montar`.
    template <class Doc, class Lista, class Montar>
    bool prepararDocumentos(const Doc* ADoc, Lista lista, Montar montar) {
        std::vector<const Doc*> docs;
        if (ADoc) {
            docs.push_back(ADoc);
        } else {
            const auto& entradas = (componente().*lista)();
            for (int i = 0; i < entradas.Count(); ++i) {
                const auto* e = entradas.Items(i);
                docs.push_back((e->*e->impressao().modelo).get());
            }
        }
        novoResultado(Tipo::Documento);
        for (const Doc* d : docs)
            montar(*d);
        return concluir();
    }

    // A new, empty result of that kind, for the settings' printer and copies.
    void novoResultado(Tipo ATipo) {
        FPreparado = false;
        FTipo = ATipo;
        FIdUltimo.clear();
        FResultado = impressao::novoResultado(*this, FPerfil.titulos[std::size_t(ATipo)]);
        FResultado->PrinterName = this->Impressora.isEmpty() ? FPerfil.impressoraPadrao() : this->Impressora;
        FResultado->Page.Copies = qMax(1, this->NumCopias());
        FResultado->ClearPages();
    }

    // The layout's pages added to the result; the PDF takes the name of the document or event AId.
    void acrescentar(report::Report& ALayout, const QString& AId) {
        acrescentarPaginas(*FResultado, ALayout, *this);
        FIdUltimo = onlyDigits(AId);
    }

    // Whether the run laid out any page.
    bool concluir() {
        FPreparado = FResultado->PageCount() > 0;
        return FPreparado;
    }

    // An event run: the request's events (none is refused with ANaoAssinalado) loaded by `carregar` and laid
    // out by `montar`, named by the first event.
    template <class Evento, class Carregar, class Montar>
    bool prepararEventos(Tipo ATipo, const Evento& AEvento, const QString& ANaoAssinalado, Carregar carregar,
                         Montar montar) {
        if (AEvento.Evento.Count() == 0)
            falhar(ANaoAssinalado);
        novoResultado(ATipo);
        carregar();
        std::unique_ptr<report::Report> layout = montar();
        acrescentar(*layout, AEvento.Evento[0]->InfEvento.Id);
        return concluir();
    }

    // To the preview or the printer.
    void imprimir(bool APreparado) {
        if (APreparado)
            mostrarOuImprimir();
    }

    // The PDF of what `preparar` lays out: into the stream when one is given, else to the file.
    template <class Preparar> void gerarPDF(Preparar preparar, QIODevice* AStream = nullptr) {
        if (!FPerfil.nomeComoInformado && !AStream)
            this->SetArquivoPDF(QString());
        if (preparar())
            exportarPDF(AStream);
    }

    std::unique_ptr<report::Report> FResultado;
    Tipo FTipo = Tipo::Documento;

private:
    void mostrarOuImprimir() {
        report::Report& r = *FResultado;
        Trabalho job;
        job.ShowSetup = this->MostraSetup;
        job.Copies = r.Page.Copies;
        if (FPerfil.nomeComoInformado)
            job.DocName = this->NomeDocumentoInformado().isEmpty() ? r.Title : this->NomeDocumentoInformado();
        else
            job.DocName = this->NomeDocumento().isEmpty()
                              ? r.Title
                              : QFileInfo(this->NomeDocumento()).completeBaseName();
        const QString erro = FPerfil.mostrar(r, this->MostraPreview, this->PathPDF() + nomePDF(), job,
                                             [this](Trabalho& j) { PrepararImpressao(j); });
        if (!erro.isEmpty())
            falhar(erro);
    }

    QString nomePDF() const {
        const QString nome =
            FPerfil.nomeComoInformado ? this->NomeDocumentoInformado() : this->NomeDocumento().trimmed();
        return nome.isEmpty() ? FIdUltimo + FPerfil.sufixos[std::size_t(FTipo)] : nome;
    }

    // ArquivoPDF names only a file that was written, so that no mail attaches a file that is not there.
    void exportarPDF(QIODevice* AStream) {
        if (!FPerfil.nomeComoInformado)
            this->SetArquivoPDF(QString());
        report::Report& r = *FResultado;
        r.Creator = this->Sistema;
        if (AStream) {
            r.SavePdf(*AStream);
            return;
        }
        const bool informado = FPerfil.nomeComoInformado;
        this->SetArquivoPDF(gravarPDF(r, informado ? this->PathPDF().trimmed() : this->PathPDF(), nomePDF(),
                                      informado, FPerfil.complementoDaFalha, falhar));
    }

    const Perfil& FPerfil;
    bool FPreparado = false;
    QString FIdUltimo;
};

} // namespace talvex::dfe::impressao
