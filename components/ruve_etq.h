#pragma once

#include "components/ruve_device.h"

#include <QString>
#include <QStringList>

enum class TRUVeETQModelo { etqNenhum, etqPpla, etqPplb, etqZPLII, etqEpl2 };
enum class TRUVeETQDPI { dpi203, dpi300, dpi600 };
enum class TRUVeETQOrientacao { orNormal, or90, or180, or270 };
enum class TRUVeETQBarraExibeCodigo { becPadrao, becSIM, becNAO };

// Label printer. Commands are composed per label and sent as one job by Imprimir; positions are in printer
// dots, vertical before horizontal as the callers pass them. Only the EPL2 language is built.
class TRUVeETQ {
public:
    TRUVeETQ();
    ~TRUVeETQ();
    TRUVeETQ(const TRUVeETQ&) = delete;
    TRUVeETQ& operator=(const TRUVeETQ&) = delete;

    TRUVeDevice Device;
    TRUVeETQModelo Modelo = TRUVeETQModelo::etqEpl2;
    TRUVeETQDPI DPI = TRUVeETQDPI::dpi600;
    int Temperatura = 15; // print darkness, 0 to 15
    int Velocidade = 6;   // print speed, 1 to 6
    bool LimparMemoria = true;

    QString Porta() const { return Device.Porta; }
    void SetPorta(const QString& value) { Device.Porta = value; }

    void Ativar();
    void Desativar();
    bool Ativo() const { return m_ativo; }

    void IniciarEtiqueta();
    void ImprimirTexto(TRUVeETQOrientacao aOrientacao, int aFonte, int aMultiplicadorH, int aMultiplicadorV,
                       int aVertical, int aHorizontal, const QString& aTexto);
    // aTipoBarras is the language's own code: "E30" EAN-13, "1A" Code 128, "3" Code 39, "2" Interleaved 2
    // of 5.
    void ImprimirBarras(TRUVeETQOrientacao aOrientacao, const QString& aTipoBarras, int aLarguraBarraLarga,
                        int aLarguraBarraFina, int aVertical, int aHorizontal, const QString& aTexto,
                        int aAlturaCodBarras,
                        TRUVeETQBarraExibeCodigo aExibeCodigo = TRUVeETQBarraExibeCodigo::becPadrao);
    void FinalizarEtiqueta(int aCopias = 1, int aAvancoEtiqueta = 0);
    // Sends every finished label in one job, aCopias times, and empties the list also on failure.
    void Imprimir(int aCopias = 1, int aAvancoEtiqueta = 0);

    // The commands composed and not yet sent.
    QStringList ListaCmd;

private:
    void requireLabel() const;
    bool m_ativo = false;
    bool m_emEtiqueta = false;
};
