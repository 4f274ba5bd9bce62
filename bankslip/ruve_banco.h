#pragma once

#include "bankslip/ruve_banco_class.h"

#include <memory>

// The bank selector: holds the one bank class of the chosen collection type and forwards to it.
class TRUVeBanco {
public:
    explicit TRUVeBanco(TRUVeBoleto* AOwner);
    // Tests stand in their own selectors for it: freed through this class, the derived part goes too.
    virtual ~TRUVeBanco();
    TRUVeBanco(const TRUVeBanco&) = delete;
    TRUVeBanco& operator=(const TRUVeBanco&) = delete;

    TRUVeBoleto* RUVeBoleto() const { return m_boleto; }
    TRUVeBancoClass* BancoClass() const { return m_bancoClass.get(); }

    int Numero() const { return m_bancoClass->Numero(); }
    int Digito() const { return m_bancoClass->Digito(); }
    QString Nome() const { return m_bancoClass->Nome(); }
    int NumeroCorrespondente() const { return m_bancoClass->NumeroCorrespondente(); }

    TRUVeTipoCobranca TipoCobranca() const { return m_tipoCobranca; }
    // Replaces the bank class, also for a type of the same class; fires the component's OnQuandoAlterarBanco.
    void SetTipoCobranca(TRUVeTipoCobranca value);

    int TamanhoMaximoNossoNum() const { return m_bancoClass->TamanhoMaximoNossoNum(); }
    void SetTamanhoMaximoNossoNum(int value) { m_bancoClass->SetTamanhoMaximoNossoNum(value); }
    int LayoutVersaoArquivo() const { return m_bancoClass->LayoutVersaoArquivo(); }
    void SetLayoutVersaoArquivo(int value) { m_bancoClass->SetLayoutVersaoArquivo(value); }
    int LayoutVersaoLote() const { return m_bancoClass->LayoutVersaoLote(); }
    void SetLayoutVersaoLote(int value) { m_bancoClass->SetLayoutVersaoLote(value); }
    int CasasDecimaisMoraJuros() const { return m_bancoClass->CasasDecimaisMoraJuros(); }
    void SetCasasDecimaisMoraJuros(int value) { m_bancoClass->SetCasasDecimaisMoraJuros(value); }
    QString DensidadeGravacao() const { return m_bancoClass->DensidadeGravacao(); }
    void SetDensidadeGravacao(const QString& value) { m_bancoClass->SetDensidadeGravacao(value); }
    QStringList OrientacoesBanco() const { return m_bancoClass->OrientacoesBanco(); }
    void SetOrientacoesBanco(const QStringList& value) { m_bancoClass->OrientacoesBanco() = value; }

    // The stored place of payment, or the bank's default while none is stored.
    QString LocalPagamento();
    void SetLocalPagamento(const QString& value);
    QString CIP;

    int TamanhoAgencia() const { return m_bancoClass->TamanhoAgencia(); }
    int TamanhoConta() const { return m_bancoClass->TamanhoConta(); }
    int TamanhoCarteira() const { return m_bancoClass->TamanhoCarteira(); }
    int TamanhoNumeroDocumento() const { return m_bancoClass->TamanhoNumeroDocumento(); }
    QString CodigosMoraAceitos() const { return m_bancoClass->CodigosMoraAceitos(); }
    QString CodigosGeracaoAceitos() const { return m_bancoClass->CodigosGeracaoAceitos(); }

    QString TipoOcorrenciaToDescricao(TRUVeTipoOcorrencia TipoOcorrencia);
    TRUVeTipoOcorrencia CodOcorrenciaToTipo(int CodOcorrencia);
    QString TipoOcorrenciaToCod(TRUVeTipoOcorrencia TipoOcorrencia);
    QString CodMotivoRejeicaoToDescricao(TRUVeTipoOcorrencia TipoOcorrencia, int CodMotivo);
    virtual QString
    CompOcorrenciaOutrosDadosToDescricao(TRUVeComplementoOcorrenciaOutrosDados CompOcorrencia);
    virtual QString CompOcorrenciaOutrosDadosToCodigo(TRUVeComplementoOcorrenciaOutrosDados CompOcorrencia);
    TRUVeTipoOcorrencia CodOcorrenciaToTipoRemessa(int CodOcorrencia);
    QString TipoOcorrenciaToCodRemessa(TRUVeTipoOcorrencia TipoOcorrencia);
    QString CalcularDigitoVerificador(TRUVeTitulo* RUVeTitulo);
    int CalcularTamMaximoNossoNumero(const QString& Carteira, const QString& NossoNumero = QString(),
                                     const QString& Convenio = QString());
    QString MontarCampoCarteira(TRUVeTitulo* RUVeTitulo);
    QString MontarCampoCodigoCedente(TRUVeTitulo* RUVeTitulo);
    QString MontarCampoNossoNumero(TRUVeTitulo* RUVeTitulo);
    QString MontarCodigoBarras(TRUVeTitulo* RUVeTitulo);
    QString MontarLinhaDigitavel(const QString& CodigoBarras, TRUVeTitulo* RUVeTitulo);

    // The acceptance text the bank prints on the slip of the title.
    QString DefineAceiteImpressao(TRUVeTitulo* ATitulo) {
        return m_bancoClass->DefineAceiteImpressao(ATitulo);
    }
    // The digits of the typeable line of a barcode, with no title.
    QString ConverterCodigoBarrasITF25ParaLinhaDigitavel(const QString& ACodigoBarras);

private:
    TRUVeBoleto* m_boleto;
    TRUVeTipoCobranca m_tipoCobranca = TRUVeTipoCobranca::cobNenhum;
    std::unique_ptr<TRUVeBancoClass> m_bancoClass;
    QString m_localPagamento;
};
