#pragma once

#include "bankslip/ruve_boleto_types.h"

#include <QString>
#include <functional>

class QIODevice;
class QImage;
class TRUVeBoleto;
class TRUVeTitulo;

// Base of the slip print component: the settings, the file-name and logo rules, the checks before printing
// and the exports, which set the output and call the engine's Imprimir. The component and the print
// component link to each other; whichever goes first clears the other's link.
class TRUVeBoletoFCClass {
public:
    TRUVeBoletoFCClass() = default;
    virtual ~TRUVeBoletoFCClass();
    TRUVeBoletoFCClass(const TRUVeBoletoFCClass&) = delete;
    TRUVeBoletoFCClass& operator=(const TRUVeBoletoFCClass&) = delete;

    TRUVeBolLayOut LayOut = TRUVeBolLayOut::lPadrao;
    bool MostrarPreview = true;
    bool MostrarSetup = true;
    bool MostrarProgresso = true;
    TRUVeBoletoFCFiltro Filtro = TRUVeBoletoFCFiltro::fiNenhum;
    QString SoftwareHouse;
    QString PrinterName;
    bool CalcularNomeArquivoPDFIndividual = true;
    // Kept with the settings; no output is protected with it.
    QString PdfSenha;
    bool AlterarEscalaPadrao = false;
    int NovaEscala = 96;
    QString TituloPreview;
    // Millimetres, applied to the report of every layout.
    double MargemSuperior = 0;
    double MargemInferior = 0;
    double MargemEsquerda = 0;
    double MargemDireita = 0;
    // Supplies the bank logo in place of the logo folder.
    std::function<void(QImage& PictureLogo, int NumeroBanco)> OnObterLogo;
    // Position of the one title to print, -1 for all.
    int IndiceImprimirIndividual = -1;

    int NumCopias() const { return m_numCopias; }
    // A negative count is kept as 0: the printer's own count.
    void SetNumCopias(int value) { m_numCopias = value < 0 ? 0 : value; }

    // The output name resolved against the user's data folder of the program ("boleto" when no file is
    // named); remembered until it is set again.
    QString NomeArquivo() const;
    void SetNomeArquivo(const QString& value);
    // The logo folder, "Logos" in the user's data folder of the program when none is set.
    QString DirLogo() const;
    void SetDirLogo(const QString& value);
    // The logo of the linked component's bank: "<DirLogo>/<nnn>.png" when it exists, else ".bmp".
    QString ArquivoLogo() const;
    // Loads the bank logo through OnObterLogo, or from ArquivoLogo when that file exists.
    void CarregaLogo(QImage& PictureLogo, int NumeroBanco) const;

    // Base: the checks every print makes. The engine prints after them.
    virtual void Imprimir();
    virtual void Imprimir(QIODevice* AStream);
    void Imprimir(QIODevice& AStream) { Imprimir(&AStream); }
    virtual QString GerarPDF();
    virtual QString GerarPDF(int AIndex);
    virtual void GerarPDF(QIODevice& AStream);
    virtual void GerarPDF(int AIndex, QIODevice& AStream);
    virtual void GerarHTML();
    virtual void GerarJPG();

    // The PDF name of one title: the base name without its extension, "_", the digits of the document
    // number, ".pdf"; without a base name the data folder, the digits and ".pdf".
    QString NomeArquivoTitulo(const QString& ABase, int AIndex) const;
    QString NomeArquivoTitulo(int AIndex) const { return NomeArquivoTitulo(NomeArquivo(), AIndex); }

    // "Boleto - <bank> Ag:<agency>-<digit> Conta:<account>-<digit>".
    QString TituloRelatorio() const;
    // The acceptance text the bank prints for the title.
    QString AceiteImpressao(TRUVeTitulo* ATitulo) const;

    TRUVeBoleto* RUVeBoleto() const { return m_boleto; }
    // Links both ways through the component.
    void SetRUVeBoleto(TRUVeBoleto* value);

    // The user's data folder of the program, with a trailing separator.
    static QString PastaDados();

private:
    friend class TRUVeBoleto;
    TRUVeBoleto* m_boleto = nullptr;
    int m_numCopias = 1;
    QString m_nomeArquivo;
    mutable QString m_nomeArquivoResolvido;
    mutable QString m_dirLogo;

    QString exportar(TRUVeBoletoFCFiltro filtro, const QString& extensao);
};
