-- The rows a delivered database holds before its first start.
insert into mber (id, name, lv, sex, st, booljzrq, ye, jf, csje, csjf, ljxfje, ljxfcs, ljczje, photo, ps, createtime)
  values ('000000000000', '散客', '', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, '', '', '2026-01-01 00:00:00');

insert into sysinfo (infokey, keyvalue) values ('xiaoshu', '2');
insert into sysinfo (infokey, keyvalue) values ('klx', '0');
insert into sysinfo (infokey, keyvalue) values ('ckh', '1');
insert into sysinfo (infokey, keyvalue) values ('bt', '9600');
insert into sysinfo (infokey, keyvalue) values ('icpwd', 'FFFFFFFFFFFF');
insert into sysinfo (infokey, keyvalue) values ('printer', '');
insert into sysinfo (infokey, keyvalue) values ('boolprint', 'no');
insert into sysinfo (infokey, keyvalue) values ('dyfs', '1');
insert into sysinfo (infokey, keyvalue) values ('bt1', '欢迎光临');
insert into sysinfo (infokey, keyvalue) values ('bt2', '');
insert into sysinfo (infokey, keyvalue) values ('jz1', '谢谢惠顾，欢迎再来！');
insert into sysinfo (infokey, keyvalue) values ('jz2', '');
insert into sysinfo (infokey, keyvalue) values ('fdmc', '本店');
insert into sysinfo (infokey, keyvalue) values ('kc', 'no');
insert into sysinfo (infokey, keyvalue) values ('qxdk', 'COM1');
insert into sysinfo (infokey, keyvalue) values ('txtian', '3');
insert into sysinfo (infokey, keyvalue) values ('yuan', '1');
insert into sysinfo (infokey, keyvalue) values ('czsendm', 'no');
insert into sysinfo (infokey, keyvalue) values ('xfsendm', 'no');
insert into sysinfo (infokey, keyvalue) values ('czmoban', '尊敬的#姓名#，您的会员卡#卡号#充值#充值金额#，余额#余额#。');
insert into sysinfo (infokey, keyvalue) values ('xfmoban', '尊敬的#姓名#，您的会员卡#卡号#消费#消费金额#，余额#余额#，积分#积分#。');
insert into sysinfo (infokey, keyvalue) values ('lvup', 'no');
insert into sysinfo (infokey, keyvalue) values ('skin', '0');
insert into sysinfo (infokey, keyvalue) values ('showtx', 'yes');
insert into sysinfo (infokey, keyvalue) values ('czyhfs', '0');
insert into sysinfo (infokey, keyvalue) values ('fs', '0');
insert into sysinfo (infokey, keyvalue) values ('bkpath', '');
insert into sysinfo (infokey, keyvalue) values ('exitbk', 'no');
insert into sysinfo (infokey, keyvalue) values ('ppath', 'defpath');
