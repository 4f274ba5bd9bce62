#pragma once

// The device settings of the SAT component and its file settings, with the folder a stored CF-e goes to.

#include "fiscal/dfe/conversao.h"
#include "platform/net/ssl_types.h"

#include <QDateTime>
#include <QString>

class TRUVeSAT;

class TRUVeSATConfig {
public:
    explicit TRUVeSATConfig(TRUVeSAT& AOwner) : FOwner(AOwner) {}
    void Clear();

    double infCFe_versaoDadosEnt = 0.07; // 0 or less: asked of the device at initialisation
    QString ide_CNPJ;                    // the application developer's
    int ide_numeroCaixa = 0;
    TRUVeTipoAmbiente ide_tpAmb = TRUVeTipoAmbiente::taHomologacao;
    QString emit_CNPJ;
    QString emit_IE;
    QString emit_IM;
    TRegTrib emit_cRegTrib = TRegTrib::RTSimplesNacional;
    TRegTribISSQN emit_cRegTribISSQN = TRegTribISSQN::RTISSMicroempresaMunicipal;
    TindRatISSQN emit_indRatISSQN = TindRatISSQN::irSim;
    QString ArqSchema;

    // Code page of the device's answers; 0 takes them as they come.
    quint16 PaginaDeCodigo() const { return FPaginaDeCodigo; }
    void SetPaginaDeCodigo(quint16 AValue) { FPaginaDeCodigo = AValue; }
    bool EhUTF8() const { return FPaginaDeCodigo == 65001; }
    void SetEhUTF8(bool AValue);

    TSSLXmlSignLib XmlSignLib() const { return FXmlSignLib; }
    // Also the signing library of the component's SSL object.
    void SetXmlSignLib(TSSLXmlSignLib AValue);

private:
    TRUVeSAT& FOwner;
    quint16 FPaginaDeCodigo = 0;
    TSSLXmlSignLib FXmlSignLib = TSSLXmlSignLib::xsNone;
};

class TRUVeSATConfigArquivos {
public:
    explicit TRUVeSATConfigArquivos(TRUVeSAT& AOwner) : FOwner(AOwner) {}
    void Clear();

    bool SalvarCFe = false;
    bool SalvarCFeCanc = false;
    bool SalvarEnvio = false;
    bool SepararPorCNPJ = false;
    bool SepararPorModelo = false;
    bool SepararPorAno = false;
    QString PrefixoArqCFe = QStringLiteral("AD");
    QString PrefixoArqCFeCanc = QStringLiteral("ADC");

    bool SepararPorMes() const { return FSepararPorMes; }
    void SetSepararPorMes(bool AValue); // off also turns the day level off
    bool SepararPorDia() const { return FSepararPorDia; }
    void SetSepararPorDia(bool AValue); // on also turns the month level on

    // Trimmed and without trailing separators when set; empty reads as (and becomes) the folder of that
    // name in the program's data folder.
    QString PastaCFeVenda();
    void SetPastaCFeVenda(const QString& AValue) { FPastaCFeVenda = semSeparadorFinal(AValue); }
    QString PastaCFeCancelamento();
    void SetPastaCFeCancelamento(const QString& AValue) { FPastaCFeCancelamento = semSeparadorFinal(AValue); }
    QString PastaEnvio();
    void SetPastaEnvio(const QString& AValue) { FPastaEnvio = semSeparadorFinal(AValue); }

    // The folder a file of that issuer and date goes to, with its trailing "/" (PastaCFeVenda when APath is
    // empty); a null date stands for now where a date level is asked for.
    QString CalcPath(const QString& APath, const QString& CNPJ, const QDateTime& Data);

private:
    static QString semSeparadorFinal(const QString& s);
    static QString padrao(QString& pasta, const QString& nome);

    TRUVeSAT& FOwner;
    bool FSepararPorMes = false;
    bool FSepararPorDia = false;
    QString FPastaCFeVenda, FPastaCFeCancelamento, FPastaEnvio;
};

namespace talvex::sat {
// The program's data folder with its trailing "/", where the SAT files lie by default.
QString pastaDadosSAT();
} // namespace talvex::sat
