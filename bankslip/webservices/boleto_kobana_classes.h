#pragma once

#include "platform/base/currency.h"

#include <QDate>
#include <QString>
#include <memory>
#include <vector>

class TBoletoW_Kobana;
class TRUVeBoleto;
class TRUVeTitulo;

// The integrator's records. The calls of TRetornoCarteira and TConsultaBoleto go through the writer's own
// transport (proxy, TLS verification, time-out, masked log); a call that fails raises
// ERUVeBoletoWSException saying which step and why.

// One billet as the inclusion sends it: the members in the order they are written, every one always there.
class TBankBillet {
public:
    qint64 bank_billet_account_id = 0;
    Currency amount;
    QDate expire_at;
    QString customer_person_name, customer_cnpj_cpf, customer_state, customer_city_name, customer_zipcode,
        customer_address, customer_address_complement, customer_address_number, customer_email,
        customer_email_cc, customer_neighborhood;
    int interest_type = 0;
    int interest_days_type = 0;
    int fine_type = 0;
    int discount_type = 0;
    int charge_type = 1;
    int dispatch_type = 1;
    QString document_type;
    QString acceptance;
    QString our_number;
    bool prevent_registration = false;
    bool ignore_email = false, ignore_sms = false, ignore_whatsapp = false;
    QString pix_txid;
    bool prevent_pix = false;
    int instructions_mode = 1;
    double interest_Percentage = 0;
    QString instructions;
    QDate document_date;
    QString document_number;

    QString ToJsonString() const;
};

// One billet of a list answer.
class TBankBilletRetJSON {
public:
    qint64 id = 0;
    QDate expire_at;
    QString customer_person_name, customer_cnpj_cpf, customer_address, customer_state, customer_neighborhood,
        customer_zipcode, customer_address_number, customer_address_complement, customer_city_name;
    Currency paid_amount, amount;
    QString document_number, processed_our_number, line, barcode;
    QDate issued_at, updated_at;
};

class TBankBilletRetJSONList {
public:
    std::vector<std::unique_ptr<TBankBilletRetJSON>> List;
    void AddItem(std::unique_ptr<TBankBilletRetJSON> item) { List.push_back(std::move(item)); }
    // A JSON array, one record per element; text that is not an array of objects, or a member whose value
    // cannot be read, raises naming it.
    static std::unique_ptr<TBankBilletRetJSONList> FromJsonString(const QString& texto);
};

// The integrator account matching the beneficiary's bank data, found or created by the integrator.
class TRetornoCarteira {
public:
    TRetornoCarteira(TBoletoW_Kobana& escritor, TRUVeBoleto* boleto, const QString& url);
    QString UIDConta;
    qint64 IDCarteira = 0;
    QString URL;
};

// Whether the integrator already holds a billet with the title's our-number in the account's wallet.
class TConsultaBoleto {
public:
    TConsultaBoleto(TBoletoW_Kobana& escritor, TRUVeBoleto* boleto, const QString& url, qint64 carteira,
                    TRUVeTitulo* titulo);
    bool EncontrouBoleto = false;
    QString URL;
};

class TSerializadorParametrosEnvioERetornoBankBilletJSON {
public:
    // The beneficiary and its bank data: {"payload": {...}}.
    static QString Serializar(TRUVeBoleto* boleto);
    static void Desserializar(const QString& texto, TRetornoCarteira& retorno);
    static void DesserializarConsulta(const QString& texto, TConsultaBoleto& consulta);
};
