#pragma once

#include "components/ruve_device.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

enum class TRUVePosPrinterModelo {
    ppTexto,
    ppEscPosEpson,
    ppEscBematech,
    ppEscDaruma,
    ppEscVox,
    ppEscDiebold,
    ppEscEpsonP2,
    ppCustomPos,
    ppEscPosStar,
    ppEscZJiang,
    ppEscGPrinter,
    ppEscDatecs,
    ppEscSunmi,
    ppExterno
};
enum class TRUVePosPaginaCodigo { pcNone, pc437, pc850, pc852, pc860, pcUTF8, pc1252 };
enum class TRUVePosDirecao {
    dirEsquerdaParaDireita,
    dirBaixoParaTopo,
    dirDireitaParaEsquerda,
    dirTopoParaBaixo
};

struct TRUVeConfigBarras {
    bool MostrarCodigo = true;
    int LarguraLinha = 0; // 0 keeps the printer's own width
    int Altura = 0;       // dots, 0 keeps the printer's own height
};

struct TRUVeConfigQRCode {
    int Tipo = 2;
    int LarguraModulo = 4;
    int ErrorLevel = 0;
};

struct TRUVeConfigLogo {
    int KeyCode1 = 32;
    int KeyCode2 = 32;
    int FatorX = 1;
    int FatorY = 1;
    bool IgnorarLogo = false;
};

namespace talvex::devices {
class PosCommandSet;
}

// Receipt printer driven by a tag language. The buffer collects lines; Imprimir turns tags into the model's
// commands, converts the text to the chosen code page and sends it. Tags are compared without case:
//   "</zera>" reset the printer (code page and line spacing again), "</reset>" font and alignment,
//   "</ae>" "</ce>" alignment, "</fn>" normal font, "<n>" bold, "<e>" expanded, "<c>" condensed,
//   "<s>" underline, "<i>" italic, "<in>" inverted (each with its closing tag), "</linha_simples>",
//   "</linha_dupla>", "</logo>" with "<logo_kc1>", "<logo_kc2>", "<logo_fatorx>", "<logo_fatory>",
//   "<code128>", "<code128c>" with "<barra_mostrar>", "<barra_largura>", "<barra_altura>", "<qrcode>" with
//   "<qrcode_tipo>", "<qrcode_error>", "<qrcode_largura>", "<bmp>" a one-bit BMP file, "<mp>" "</mp>" page
//   mode with the region tags of ConfigurarRegiaoModoPagina, "</corte>", "</corte_total>", "</pular_linhas>",
//   "</lt>" a literal "<" (also inside the data of a bar code, QR code or image path).
// A tag in TagsNaoSuportadas is dropped; other text between "<" and ">" prints as it stands.
class TRUVePosPrinter {
public:
    TRUVePosPrinter();
    ~TRUVePosPrinter();
    TRUVePosPrinter(const TRUVePosPrinter&) = delete;
    TRUVePosPrinter& operator=(const TRUVePosPrinter&) = delete;

    TRUVeDevice Device;
    QStringList Buffer;
    TRUVeConfigBarras ConfigBarras;
    TRUVeConfigQRCode ConfigQRCode;
    TRUVeConfigLogo ConfigLogo;

    TRUVePosPrinterModelo Modelo() const { return m_modelo; }
    void SetModelo(TRUVePosPrinterModelo value); // only while inactive
    TRUVePosPaginaCodigo PaginaDeCodigo = TRUVePosPaginaCodigo::pc850;
    QString Porta() const { return Device.Porta; }
    void SetPorta(const QString& value) { Device.Porta = value; }

    int ColunasFonteNormal = 48;
    int ColunasFonteExpandida() const { return ColunasFonteNormal / 2; }
    int ColunasFonteCondensada() const;
    int Colunas() const { return ColunasFonteNormal; }
    int EspacoEntreLinhas = 0; // dots; 0 is the printer's default spacing
    int LinhasEntreCupons = 0; // lines fed before a cut and by "</pular_linhas>"
    int LinhasBuffer = 0;      // lines per send; 0 sends a printout at once
    bool CortaPapel = true;
    bool ControlePorta = false; // open the port for each printout and close it afterwards
    bool TraduzirTags = true;
    bool IgnorarTags = false;
    QString ArqLog;
    // On opening a serial or network port, ask the printer for its status, so that a printer that is off or
    // off line is reported instead of swallowing the receipt.
    bool VerificarStatus = true;

    // Text from outside (names, notes) made safe to put into the markup: its "<" print as they stand and
    // never start a tag, so a name holding "</corte>" cuts no paper.
    static QString TextoLiteral(const QString& aTexto);

    // The tags of the model's command set that its printers cannot honour.
    QStringList TagsNaoSuportadas() const;

    void Ativar();
    void Desativar();
    bool Ativo() const { return m_ativo; }

    // Prints aString, or the buffer when aString is empty, in aCopias copies. The buffer is emptied also when
    // the printout fails, so its lines never reach the next one.
    void Imprimir(const QString& aString = QString(), bool aPulaLinha = false, bool aDecodificarTags = true,
                  bool aCodificarPagina = true, int aCopias = 1);
    // Drops what was composed and not printed.
    void DescartarBuffer() { Buffer.clear(); }
    // The bytes Imprimir would send for a text, without touching the port.
    QByteArray TraduzirTexto(const QString& aString, bool aDecodificarTags = true,
                             bool aCodificarPagina = true) const;

    void AbrirGaveta(int aGaveta = 1);
    void CortarPapel(bool aParcial = true);

    // Objects that keep a pointer to the printer hear of its destruction and forget it; one notice per
    // owner, replaced when the owner registers again.
    void RegistrarAvisoDestruicao(const void* aDono, std::function<void()> aAviso);
    void RemoverAvisoDestruicao(const void* aDono);

    // Outside text (a name, a product, a message) made safe to put among tags: it prints as it stands and
    // can end no tag block.
    static QString EscaparTags(const QString& aTexto);

    // Height in dots of aLinhas lines of text.
    int CalcularAlturaTexto(int aLinhas) const;
    // Height in dots of a model 2 QR code of alphanumeric data at error level M.
    int CalcularAlturaQRCodeAlfaNumM(const QString& aTexto) const;
    // True when the file is a BMP of one plane and one bit per pixel.
    static bool ValidaLogoBmp(const QString& aArquivo);
    // Tags declaring a page-mode region (dots) with the current line spacing.
    QString
    ConfigurarRegiaoModoPagina(int AEsquerda, int ATopo, int AAltura, int ALargura,
                               TRUVePosDirecao ADirecao = TRUVePosDirecao::dirEsquerdaParaDireita) const;

private:
    std::unique_ptr<talvex::devices::PosCommandSet> makeCommandSet() const;
    void send(const QByteArray& bytes);
    void openDevice();
    void writeLog(const QString& text) const;

    TRUVePosPrinterModelo m_modelo = TRUVePosPrinterModelo::ppTexto;
    bool m_ativo = false;
    std::vector<std::pair<const void*, std::function<void()>>> m_avisosDestruicao;
};

// The printer test page of the register: rulers at each font's columns, the fonts, the accents and a cut.
QStringList TextoPaginaTestePosPrinter(const TRUVePosPrinter& p);
