#pragma once

#include "bankslip/ruve_banco_class.h"

#include <utility>

class TRUVeCedente;

namespace talvex::bankslip {
// Printable ASCII without accents: the bank's records take nothing else.
QString sicrediAscii(const QString& text);
// Letters a to z only: accented letters were already replaced where the records want them plain.
QString sicrediUpper(const QString& text);
} // namespace talvex::bankslip

// Sicredi, bank 748: nosso número YY G NNNNN D, the cooperative's station code beside the agency, its own
// free field and the ".crm" remittance names.
class TRUVeBancoSicredi : public TRUVeBancoClass {
public:
    explicit TRUVeBancoSicredi(TRUVeBanco* AOwner);

    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo) override;
    QString CalcularNomeArquivoRemessa() override;

    QString TipoDescontoToString(TRUVeTipoDesconto AValue) override;
    QString CompOcorrenciaOutrosDadosToCodigo(TRUVeComplementoOcorrenciaOutrosDados CompOcorrencia) override;
    QString
    CompOcorrenciaOutrosDadosToDescricao(TRUVeComplementoOcorrenciaOutrosDados CompOcorrencia) override;
    // CNAB 400 on the standard path, every record through the bank's letters: the header's tax id and
    // date, the detail's collection, number, instructions and address block, the trailer's code; the
    // message, information, guarantor, second discount and PIX records after a title's detail.
    void CompletarHeader400(talvex::bankslip::CnabRecordWriter& AHeader) override;
    void CompletarDetalhe400(TRUVeTitulo* ATitulo, talvex::bankslip::CnabRecordWriter& ADetalhe) override;
    void RegistrosSeguintes400(TRUVeTitulo* ATitulo, int ASequencial,
                               std::vector<talvex::bankslip::CnabRecordWriter>& ARegistros) override;
    void CompletarTrailer400(talvex::bankslip::CnabRecordWriter& ATrailer) override;
    // CNAB 240: both headers, segments P, Q and R, Y-04 with the PIX key, the generic trailers.
    const Tabelas240* LayoutsRemessa240() const override;
    void CompletarHeaders240(Registro240& AArquivo, Registro240& ALote) override;
    QString DefineMovimento240(TRUVeTitulo* ATitulo) override;
    void CompletarSegmentos240(TRUVeTitulo* ATitulo, Registro240& p, Registro240& q, Registro240* r) override;
    void SegmentosSeguintes240(TRUVeTitulo* ATitulo, const QString& AMovimento, int ASequencial,
                               std::vector<Registro240>& ASegmentos) override;

    void LerRetorno240(const QStringList& ARetorno) override;
    using TRUVeBancoClass::CodMotivoRejeicaoToDescricao;
    QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia,
                                         const QString& CodMotivo) override;

    // The interest letter for the records; the title keeps its own code.
    QString DefineCodigoMora(TRUVeTitulo* ATitulo);
    double CalcularJurosDia(TRUVeTitulo* ATitulo);
    double CalcularPercentualMulta(TRUVeTitulo* ATitulo);

    // Movement code of the remittance, by layout.
    static QString sicrediCodigoMovimento(TRUVeTipoOcorrencia tipo, bool cnab400);
    // Species letter (CNAB 400) or code (CNAB 240); the title's species stays as typed.
    static QString sicrediEspecie(const QString& especie, bool cnab400);

    // The station code: AgenciaDigito, or "00" when it holds a letter.
    QString DefinePosto(const TRUVeCedente* ACedente) const;

protected:
    // The CNAB 400 return: the header's beneficiary code checked, the PIX record (type 8) after a title; the
    // bank's size of five digits back after every reading.
    void LerHeaderRetorno400(const QStringList& ARetorno) override;
    void LerDetalheRetorno400(TRUVeTitulo* ATitulo,
                              const talvex::bankslip::CnabRecordReader& ADetalhe) override;
    void LerOutroRegistroRetorno400(TRUVeTitulo* ATitulo, const QString& ALinha, int ANumeroLinha) override;
    void EncerrarLeituraRetorno(TRUVeLayoutRemessa ALayout) override;
    static const talvex::bankslip::CnabRecordLayout& RetornoDetalhe400();
    static const Tabelas400& tabelasRemessa400();
    QString DefineCampoLivreCodigoBarras(TRUVeTitulo* RUVeTitulo) override;
    QString DefineDataDesconto(TRUVeTitulo* ATitulo, const QString& AFormat) override;
    QString DefineNossoNumeroRetorno(const QString& ALinha) override;
    int DefinePosicaoNossoNumeroRetorno() override;

    // YY G NNNNN without the check digit.
    QString sicrediNossoNumeroSemDigito(TRUVeTitulo* ATitulo);
    // The same in its two printed parts: the year (YY) and the generation byte with the sequence (G NNNNN).
    std::pair<QString, QString> sicrediAnoESequencia(TRUVeTitulo* ATitulo);
    // A bank-issued title the bank has not numbered yet.
    bool sicrediAindaSemNumero(TRUVeTitulo* ATitulo);
};

namespace talvex::bankslip::sicredi {
// The return's occurrences of a layout, which the bank's constructor hands the frame.
const TabelaOcorrenciasRetorno& tabelaOcorrencias(bool A240);
} // namespace talvex::bankslip::sicredi
